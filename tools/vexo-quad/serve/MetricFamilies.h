#pragma once
// The boards' metrics as the metrics server reads them: one "vexoquad_"
// prefix, seconds, "_total" for counters, every series labelled with the
// board's number, address, name and place.
//
//   vexoquad_link_up                        1 while the link is up
//   vexoquad_firmware_version               e.g. 1.234, after a valid answer
//   vexoquad_encoder_count{encoder}         the eight counts, after a valid answer
//   vexoquad_ticks_total                    ticks of the link (one poll each)
//   vexoquad_polls_sent_total               polls that went out
//   vexoquad_answers_total{kind}            datagrams taken in by kind; kind="nothing"
//                                           counts the ticks that took in none
//   vexoquad_round_trip_seconds{statistic}  last, min, mean, median, p95, max of
//   vexoquad_tick_period_seconds{statistic} the last hundred, as the statistics window
//   vexoquad_last_valid_answer_age_seconds  since the last valid answer

#include "tools/vexo-quad/serve/BoardSnapshot.h"
#include "tools/vexo-quad/serve/GatewayBoard.h"

#include <prometheus/metric_family.h>

#include <vector>

// One family per metric, a series per board (and encoder, kind or statistic).
std::vector<prometheus::MetricFamily>
BoardMetricFamilies(const std::vector<GatewayBoard>& boards,
                    const std::vector<BoardSnapshot>& snapshots);
