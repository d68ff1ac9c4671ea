#pragma once
// The settings file lives in the working directory: fuzz targets that write
// it work in a fresh folder of their own, removed when the run ends.

// For LLVMFuzzerInitialize, before libFuzzer reads its arguments: paths
// given relative to where the run started are made absolute, and findings
// land there unless -artifact_prefix says otherwise.
void EnterScratchFolder(int* argc, char*** argv);
