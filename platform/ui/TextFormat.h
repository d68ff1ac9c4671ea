#pragma once
// How a text is placed in its rectangle, with the values the operators'
// window system gives these flags. Without DT_CENTER the text is
// left-aligned; without DT_WORDBREAK it is one line; without DT_NOPREFIX an
// "&" underlines the next character. DT_VCENTER centres one line
// (DT_SINGLELINE) vertically; otherwise text is top-aligned.

constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOPREFIX = 0x0800;
