#include "display/videomodes/vesamodes.h"

#include "core/log.h"
#include "display/videomodes/modeselect.h"
#include "display/videomodes/modetables.h"
#include "display/videomodes/svga15khz.h"
#include "platform/vgaports/vgaports.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using namespace vgaports;

namespace {

constexpr uint32_t kVbeSuccess = 0x004F;
constexpr size_t kControllerInfoSize = 512;
constexpr size_t kModeInfoSize = 256;
// Supported, colour and graphics.
constexpr int kUsableModeAttributes = 0x19;
// A BIOS list that lacks its end mark is read no further than this.
constexpr size_t kMaxVesaModes = 1024;
constexpr uint32_t kLowMemoryEnd = 0x100000;

// 20 bytes for each mode the BIOS offers.
struct VesaMode {
    int number;
    int width;
    int height;
    int depth;
    int score;
};

struct VesaDriverName {
    VesaDriver driver;
    const char* name;
};

// The order a mode set falls back through.
const VesaDriverName kVesaDrivers[] = {
    {VesaDriver::Vesa3, "VESA3"},
    {VesaDriver::Vesa2Linear, "VESA2L"},
    {VesaDriver::Vesa2Banked, "VESA2B"},
    {VesaDriver::Vesa1, "VESA1"},
};

int Word(const std::vector<uint8_t>& block, size_t at)
{
    return block[at] | (block[at + 1] << 8);
}

bool VbeCall(BiosRegs& regs, std::vector<uint8_t>& block)
{
    return vga_bios_call(regs, &block) && (regs.eax & 0xFFFF) == kVbeSuccess;
}

// The mode numbers of the list the controller information points at,
// up to its end mark 0xFFFF.
std::vector<int> ReadModeList(const std::vector<uint8_t>& info)
{
    const uint32_t offset = Word(info, 14);
    const uint32_t segment = Word(info, 16);
    uint32_t address = segment * 16 + offset;
    std::vector<int> numbers;
    for (;;) {
        uint8_t word[2];
        if (address + 2 > kLowMemoryEnd || !vga_read_low_memory(address, word, 2))
            break;
        const int number = word[0] | (word[1] << 8);
        if (number == 0xFFFF)
            break;
        if (numbers.size() == kMaxVesaModes) {
            Log("VESA mode list has no end mark, using its first %d modes", int(kMaxVesaModes));
            break;
        }
        numbers.push_back(number);
        address += 2;
    }
    return numbers;
}

VesaMode DescribeMode(int number)
{
    VesaMode mode{number, 0, 0, 0, 0};
    std::vector<uint8_t> info(kModeInfoSize, 0);
    BiosRegs regs;
    regs.eax = 0x4F01;
    regs.ecx = static_cast<uint32_t>(number);
    if (!VbeCall(regs, info))
        return mode;
    mode.width = Word(info, 0x12);
    mode.height = Word(info, 0x14);
    mode.depth = info[0x19];
    if ((Word(info, 0) & kUsableModeAttributes) == kUsableModeAttributes)
        mode.score = compute_mode_score(mode.width, mode.height, mode.depth);
    return mode;
}

// Pages side by side need each page's width rounded to what the card's
// scan-line length can be.
int TripleBufferWidth(int width, int depth)
{
    const int bytesPerPixel = (depth + 7) / 8;
    const int unit = bytesPerPixel <= 1 ? 1024 : bytesPerPixel == 2 ? 512 : 256;
    return 3 * ((width + unit - 1) / unit * unit);
}

bool TryMode(const VesaMode& mode)
{
    set_color_depth(mode.depth);
    const int tripleWidth = triple_buffer ? TripleBufferWidth(mode.width, mode.depth) : 0;
    int virtualWidth = tripleWidth;
    if (SVGA15KHzdriver)
        virtualWidth = SVGA15KHzdriver->width(mode.width);
    for (const VesaDriverName& driver : kVesaDrivers) {
        Log("Trying %s  %dx%d, %d bit\n", driver.name, mode.width, mode.height, mode.depth);
        int gotWidth = 0;
        int gotHeight = 0;
        std::string error;
        if (!vga_set_vesa_mode(driver.driver, mode.width, mode.height, virtualWidth, 0, gotWidth,
                               gotHeight, error)) {
            Log("%s\n", error.c_str());
            continue;
        }
        if (triple_buffer && gotWidth < tripleWidth) {
            Log("Triple buffer disabled\n");
            triple_buffer = 0;
        }
        display_buffers = triple_buffer ? 3 : 1;
        video_depth = mode.depth;
        Log("Found matching %s mode\n", driver.name);
        Log("Virtual screen size %dx%d\n", gotWidth, gotHeight);
        return true;
    }
    return false;
}

}  // namespace

int compute_mode_score(int w, int h, int d)
{
    if (gfx_width && gfx_height && (w != gfx_width || h != gfx_height))
        return 0;
    if (gfx_depth && d != gfx_depth)
        return 0;
    // A mode the BIOS reports without a size or with a depth beyond the
    // table cannot be scored (nor used).
    const int modeBytes = (d + 7) / 8;
    if (w <= 0 || h <= 0 || modeBytes < 1 || modeBytes > 4)
        return 0;
    // Before any mode is set video_depth is 0 and picks no row: the depth
    // then adds nothing and the size alone ranks the modes.
    const int gameBytes = (video_depth + 7) / 8;
    const int depthMatch =
        gameBytes >= 1 && gameBytes <= 4 ? depth_matrix[gameBytes - 1][modeBytes - 1] : 0;
    int s = 100 * video_width / w + 100 * video_height / h;
    // A game larger than the mode in either direction makes s at least 100.
    if (video_width > w || video_height > h)
        s = 1000 / s;
    return depthMatch + 3 + 8 * s;
}

int select_vesa_mode(int width, int height, int depth)
{
    if (scanrate15KHz) {
        gfx_width = 640;
        gfx_height = 480;
        if (!getSVGA15KHzdriver(&SVGA15KHzdriver)) {
            Log("\nUnable to find 15.75KHz SVGA driver for %dx%d\n", gfx_width, gfx_height);
            return 0;
        }
    }

    std::vector<uint8_t> controller(kControllerInfoSize, 0);
    std::memcpy(controller.data(), "VBE2", 4);
    BiosRegs regs;
    regs.eax = 0x4F00;
    if (!VbeCall(regs, controller)) {
        Log("VBE not found\n");
        return 0;
    }
    if (std::memcmp(controller.data(), "VESA", 4) != 0) {
        Log("Invalid VBE signature\n");
        return 0;
    }

    const std::vector<int> numbers = ReadModeList(controller);
    std::vector<VesaMode> modes;
    try {
        modes.reserve(numbers.size());
    } catch (const std::bad_alloc&) {
        Log("Out of memory\n");
        return 0;
    }
    for (int number : numbers)
        modes.push_back(DescribeMode(number));
    std::stable_sort(modes.begin(), modes.end(),
                     [](const VesaMode& a, const VesaMode& b) { return a.score > b.score; });

    for (const VesaMode& mode : modes)
        if (mode.score > 0 && TryMode(mode))
            return 1;

    vga_text_mode();
    Log("\nNo %d-bit %dx%d VESA mode available.\n", depth, gfx_width ? gfx_width : width,
        gfx_height ? gfx_height : height);
    return 0;
}
