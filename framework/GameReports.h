#pragma once
// Design events for the analytics service, named as the publisher expects them: numbers
// zero-padded decimal ("FloorUnlock:0001_001" is factory 1, floor 1).

class GameReports {
public:
    static void ReportFactoryUnlock(int facID);
    static void ReportFloorUnlock(int facID, int floorNum);
    static void ReportFloorPrestigeUp(int facID, int floorNum, int level);
    static void ReportFactoryUpLevel(int facID, int level);
    static void ReportAdRewardCount(int count);
    static void ReportAdInterCount(int count);
    static void ReportAdTotalCount(int count);
};
