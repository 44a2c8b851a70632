#pragma once

// Shared pieces of the arcade-mode tests: the selector's settings, state and
// register sets put back to their starting values around every test, the
// log read since the previous look, and simulated cards to put behind the
// VGA port layer.

#include "core/log.h"
#include "display/videomodes/mach64.h"
#include "display/videomodes/modeselect.h"
#include "display/videomodes/modetables.h"
#include "display/videomodes/svga15khz.h"
#include "platform/vgaports/vgaports.h"
#include "tests/support/logsince.h"
#include "tests/support/tempdir.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace videomodetest {

using vgaports::VgaAccess;

// Every register set and adjustment value as the program starts with them.
class Pristine {
public:
    static Pristine& Get()
    {
        static Pristine pristine;  // first taken before any test changes a set
        return pristine;
    }

    void Restore()
    {
        for (auto& [set, values] : m_sets)
            std::copy(values.begin(), values.end(), set);
        for (auto& [value, start] : m_values)
            *value = start;
    }

private:
    Pristine()
    {
        for (const ArcadeMode& row : arcade_tweaked)
            if (row.set)
                Keep(row.set, row.entries);
        for (const PcMode& row : vga_tweaked)
            if (row.set)
                Keep(row.set, row.entries);
        Keep(scr640x480_15KHz, kGeneric15KHzEntries);
        for (const ModeAdjust* table : {pc_adjust, arcade_adjust})
            for (const ModeAdjust* row = table; row->width; ++row) {
                m_values[row->h] = *row->h;
                m_values[row->v] = *row->v;
            }
        m_values[&tw640x480arc_h] = tw640x480arc_h;
        m_values[&tw640x480arc_v] = tw640x480arc_v;
    }

    void Keep(VgaRegister* set, int count) { m_sets[set].assign(set, set + count); }

    std::map<VgaRegister*, std::vector<VgaRegister>> m_sets;
    std::map<int*, int> m_values;
};

// The settings and state as at start-up.
inline void ResetSelector()
{
    monitor_type = 3;
    gfx_mode = GFX_VGA;
    use_tweaked = 1;
    use_vesa = 1;
    video_fps = 60.0f;
    triple_buffer = video_sync = always_synced = wait_vsync = video_swapxy = 0;
    center_x = center_y = vgafreq = 0;
    video_width = video_height = 0;
    gfx_width = gfx_height = gfx_depth = 0;
    scanrate15KHz = 0;
    reg = nullptr;
    reglen = 0;
    unchained = 0;
    xdivide = ydivide = 1;
    videofreq = 0;
    video_depth = 0;
    display_buffers = 1;
    buffer_offset = 0;
    SVGA15KHzdriver = nullptr;
    wait_interlace = 0;
    Pristine::Get().Restore();
}

// A VGA card that keeps what is written to its CRTC and sequencer and
// answers reads from it.
class FakeVga : public vgaports::VgaTestCard {
public:
    void Write(int port, int bytes, uint32_t value) override
    {
        if (bytes != 1)
            return;
        if (port == kCrtcPort)
            m_crtcIndex = value;
        else if (port == kCrtcPort + 1)
            crtc[m_crtcIndex] = value;
    }

    uint32_t Read(int port, int bytes) override
    {
        if (port == kCrtcPort + 1 && bytes == 1)
            return crtc[m_crtcIndex];
        return VgaTestCard::Read(port, bytes);
    }

    uint8_t crtc[256] = {};

private:
    uint8_t m_crtcIndex = 0;
};

// The port writes that outReg makes for an entry.
inline void ExpectedWrites(std::vector<VgaAccess>& out, const VgaRegister& r)
{
    if (r.port == kMiscOutputPort) {
        out.push_back({VgaAccess::Kind::Out, r.port, 1, r.value});
    } else {
        out.push_back({VgaAccess::Kind::Out, r.port, 1, r.index});
        out.push_back({VgaAccess::Kind::Out, r.port + 1, 1, r.value});
    }
}

// The writes of outRegArray for a set, its CRTC 0x11 having read as readBack.
inline std::vector<VgaAccess> ExpectedSetWrites(const std::vector<VgaRegister>& set,
                                                uint8_t readBack)
{
    std::vector<VgaAccess> out = {
        {VgaAccess::Kind::Out, kCrtcPort, 1, 0x11},
        {VgaAccess::Kind::Out, kCrtcPort, 1, 0x11},
        {VgaAccess::Kind::Out, kCrtcPort + 1, 1, static_cast<uint32_t>(readBack & 0x7F)},
    };
    for (const VgaRegister& r : set)
        ExpectedWrites(out, r);
    return out;
}

// A 21-entry tweaked set in the common order from its 21 values.
inline std::vector<VgaRegister> TweakedLayout(const std::vector<int>& values)
{
    std::vector<VgaRegister> set;
    size_t i = 0;
    set.push_back({kMiscOutputPort, 0, static_cast<uint8_t>(values.at(i++))});
    for (int crtc = 0x00; crtc <= 0x09; ++crtc)
        set.push_back({kCrtcPort, static_cast<uint8_t>(crtc), static_cast<uint8_t>(values.at(i++))});
    for (int crtc = 0x10; crtc <= 0x17; ++crtc)
        set.push_back({kCrtcPort, static_cast<uint8_t>(crtc), static_cast<uint8_t>(values.at(i++))});
    set.push_back({kSequencerPort, 0x01, static_cast<uint8_t>(values.at(i++))});
    set.push_back({kSequencerPort, 0x04, static_cast<uint8_t>(values.at(i++))});
    return set;
}

inline std::vector<int> Values(const VgaRegister* set, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(set[i].value);
    return values;
}

// Settings and sets back to the start before and after every test, the log
// in a scratch directory, no card behind the port layer unless a test
// attaches one.
class VideoModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (s_dir.empty()) {
            s_dir = MakeTempDir("olvanti-videomodes");
            SetLogPath((s_dir + "/").c_str());
        }
    }

    void SetUp() override
    {
        ResetSelector();
        vgaports::vga_attach_test_card(nullptr);
        set_color_depth(8);
        NewLog();
    }

    void TearDown() override
    {
        vgaports::vga_attach_test_card(nullptr);
        ResetSelector();
    }

    // Everything logged since the previous call.
    static std::string NewLog() { return LogSince(s_dir, s_seen); }

    static inline std::string s_dir;
    static inline size_t s_seen = 0;
};

}  // namespace videomodetest
