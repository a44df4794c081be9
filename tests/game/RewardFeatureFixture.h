#pragma once
// The real game with its interface (MainScreenTest) for the shop, wheel and vault tests, plus
// what they share: booting with the vault's tuning switch, quitting and starting again from the
// saved store, loading a table of the test's own, and the balances.

#include <map>
#include <string>
#include <string_view>

#include "economy/CoinMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/D2TableMgr.h"
#include "platform/Log.h"
#include "tests/game/MainScreenFixture.h"

class RewardFeatureTest : public MainScreenTest {
protected:
    // The game as it starts, the vault created when `vault` (the tuning switch set the way
    // the scene would, before the start-up reads it).
    bool BootGame(bool vault = false) {
        Harness().CreateLauncherAs<MainScreenLaunch>();
        // DataMgr (reached through the shared game fixture) made now, as a scene would hold it.
        if (vault) DataMgr::Instance()->mEnableVault = true;
        if (!BootUi()) return false;
        AdvanceFrames(40);
        return true;
    }

    // Quits as a player does (the store holds what the quit flushed) and starts again on it.
    bool Restart(bool vault = false) {
        Launcher()->OnApplicationQuit();
        const std::map<std::string, platform::PrefValue> saved = Store().Entries();
        TearDown();
        SetUp();
        for (const auto& [key, value] : saved) {
            if (const auto* i = std::get_if<int32_t>(&value)) Store().SetInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value)) Store().SetFloat(key, *f);
            else Store().SetString(key, std::get<std::string>(value));
        }
        return BootGame(vault);
    }

    // Replaces a table's rows with `rows` (tab-separated, after its column line).
    template <typename TRef>
    static void LoadRows(RefTable<int, TRef>& table, const std::string& columns, const std::string& rows) {
        table.Clear();
        D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("test", "test rows\n" + columns + "\n" + rows));
    }

    // A line of that level containing `part`; the number of such lines.
    static int LinesWith(const platform::LogCapture& log, platform::LogLevel level, std::string_view part) {
        int n = 0;
        for (const auto& l : log.Lines())
            if (l.level == level && l.text.find(part) != std::string::npos) ++n;
        return n;
    }

    static double Income() { return FactoryMgr::Instance().IncomeBasePerSec(); }
    static double Diamonds() { return CoinMgr::Instance()->mDiamond(); }
};
