/*
 * Packs each report's numbers into a single event name and passes it to the analytics service, so
 * the name is the whole message.
 */
#include "framework/GameReports.h"

#include <string>

#include <fmt/format.h>

#include "platform/services/Analytics.h"

namespace {
void Record(const std::string& name) { platform::AnalyticsService().DesignEvent(name); }
}  // namespace

void GameReports::ReportFactoryUnlock(int facID) { Record(fmt::format("FactoryUnlock:{0:04d}", facID)); }

void GameReports::ReportFloorUnlock(int facID, int floorNum) {
    Record(fmt::format("FloorUnlock:{0:04d}_{1:03d}", facID, floorNum));
}

// ReportFloorPrestigeUp(2, 15, 3) sends "PrestigeUp:0002_015_003". The widths are minimums:
// factory 12345 keeps all five digits.
void GameReports::ReportFloorPrestigeUp(int facID, int floorNum, int level) {
    Record(fmt::format("PrestigeUp:{0:04d}_{1:03d}_{2:03d}", facID, floorNum, level));
}

void GameReports::ReportFactoryUpLevel(int facID, int level) {
    Record(fmt::format("FactoryUpLevel:{0:04d}_{1:03d}", facID, level));
}

void GameReports::ReportAdRewardCount(int count) { Record(fmt::format("AdRewardCount:{0:04d}", count)); }

void GameReports::ReportAdInterCount(int count) { Record(fmt::format("AdInterCount:{0:04d}", count)); }

void GameReports::ReportAdTotalCount(int count) { Record(fmt::format("AdTotalCount:{0:04d}", count)); }
