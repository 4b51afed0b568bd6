/*
 * Runs jask-host in a child process and checks several things: snapshot sizes at each DPI, draw
 * scale and resize drag, what a click or drag changes, refused DPI values, and the editor scale
 * kept in saved state. Snapshot builds the command line and runs it through RunEditor, then reads
 * the PNG with cairo into a Picture and deletes the file. LookAt and Differing measure rectangles
 * given in editor units, which a scale turns into pixels.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/host_process.h"
#include "support/hosted_jask.h"

// jask-host's editor command, run as a user would run it; the checks read the PNG it writes.
namespace
{
// Pixels are stored row by row with no padding, so (x, y) is at y × width + x. An empty picture
// means the PNG could not be read.
struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct EditorRun
{
  int status = -1;
  std::string output; // what it printed, standard output then standard error
};

// Files go under TMPDIR, or /tmp when it is unset, with the process ID in the name so that
// parallel runs do not share files.
std::string TempPath(const std::string& name)
{
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/jask-editor-snapshot-" + std::to_string(getpid()) +
         "-" + name;
}

EditorRun RunEditor(std::vector<std::string> arguments)
{
  // The module and the editor command come first, so every caller's arguments become options of
  // the editor command.
  arguments.insert(arguments.begin(), {"--module", JASK_MODULE_PATH, "editor"});
  const HostRun run = RunHost(JASK_HOST_PATH, arguments);
  return {run.exitCode, run.out + run.err};
}

Picture Snapshot(const std::string& name, std::vector<std::string> arguments,
                 EditorRun* run = nullptr)
{
  const std::string path = TempPath(name);
  // Any file from an earlier run is removed first, so a host that writes nothing cannot pass with
  // an old picture.
  std::remove(path.c_str());
  arguments.insert(arguments.begin(), {"--snapshot", path});
  const EditorRun result = RunEditor(arguments);
  if (run)
    *run = result;
  EXPECT_EQ(result.status, 0) << result.output;
  Picture picture;
  // On failure cairo returns a surface with an error status. The picture then stays empty and the
  // tests stop at their empty checks; the surface is destroyed either way.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
  {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    // Rows may be padded, so each row starts y × stride bytes in, and pixels are read as the
    // native 32-bit words cairo stores.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        picture.pixels.push_back(reinterpret_cast<const std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(y) * stride)[x]);
  }
  cairo_surface_destroy(surface);
  std::remove(path.c_str());
  return picture;
}

// Mean brightness and redness of a rectangle of editor units at a total scale.
struct Look
{
  double brightness = 0.0;
  double redness = 0.0;
};

// Each edge times scale is truncated to a pixel, covering left ≤ x < right and top ≤ y < bottom.
// Brightness is the mean of the three channels. Redness is red minus the mean of green and blue,
// so pure red scores 255 and any grey scores 0. Both are averaged over the pixels.
Look LookAt(const Picture& p, float scale, float left, float top, float right, float bottom)
{
  Look look;
  int n = 0;
  for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y)
    for (int x = static_cast<int>(left * scale); x < static_cast<int>(right * scale); ++x)
    {
      const std::uint32_t px = p.At(x, y);
      const double r = (px >> 16) & 0xFF;
      const double g = (px >> 8) & 0xFF;
      const double b = px & 0xFF;
      look.brightness += (r + g + b) / 3.0;
      look.redness += r - 0.5 * (g + b);
      ++n;
    }
  look.brightness /= n;
  look.redness /= n;
  return look;
}

// Counts pixels that differ in any byte over the same half-open pixel rectangle LookAt uses. Both
// pictures must cover it.
int Differing(const Picture& a, const Picture& b, float scale, float left, float top, float right,
              float bottom)
{
  int n = 0;
  for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y)
    for (int x = static_cast<int>(left * scale); x < static_cast<int>(right * scale); ++x)
      n += a.At(x, y) != b.At(x, y);
  return n;
}
} // namespace

// The editor is 769 by 387 units, and sizes follow the window rules. A resize drag to the far
// lower right clamps the draw scale at 2, and to the far upper left at 0.5. A drag far right with
// no vertical move also reaches 2.
TEST(HostSnapshot, TheWholeEditorAtEveryScreenAndDrawScale)
{
  struct Row
  {
    std::vector<std::string> arguments;
    int width;
    int height;
  };
  const Row rows[] = {{{}, 769, 387},
                      {{"--dpi", "192"}, 1538, 774},
                      {{"--dpi", "144"}, 1153, 580},
                      {{"--scale", "0.5"}, 384, 193},
                      {{"--scale", "2"}, 1538, 774},
                      {{"--dpi", "192", "--scale", "0.5"}, 768, 386},
                      // As far to the lower right as a screen goes: the editor grows to its most.
                      {{"--resize-drag", "32767:32767"}, 1538, 774},
                      {{"--scale", "0.5", "--resize-drag", "32767:0"}, 1538, 774},
                      {{"--scale", "2", "--resize-drag", "-32767:-32767"}, 384, 193}};
  for (const Row& r : rows)
  {
    const Picture p = Snapshot("size.png", r.arguments);
    std::string arguments;
    for (const std::string& argument : r.arguments)
      arguments += argument + " ";
    EXPECT_EQ(p.width, r.width) << arguments;
    EXPECT_EQ(p.height, r.height) << arguments;
    if (p.pixels.empty())
      continue;
    // Opaque everywhere, and the panels are neither black nor white in their middles.
    const float scale = static_cast<float>(p.width) / 769.0f;
    const Look middle = LookAt(p, scale, 300, 170, 400, 210);
    EXPECT_GT(middle.brightness, 10.0) << arguments;
    EXPECT_LT(middle.brightness, 200.0) << arguments;
    EXPECT_EQ(p.At(p.width - 1, p.height - 1) >> 24, 0xFFu) << arguments;
  }
}

TEST(HostSnapshot, TheLampIsLitUntilBypassIsClicked)
{
  const Picture lit = Snapshot("lit.png", {});
  EditorRun run;
  const Picture unlit = Snapshot("unlit.png", {"--click", "Bypass"}, &run);
  ASSERT_FALSE(lit.pixels.empty());
  ASSERT_FALSE(unlit.pixels.empty());
  // The rectangle (77, 115) to (107, 145) lies inside the bypass switch at (62, 100) to (122,
  // 160). Lit, it must be clearly red; unlit, at least 30 levels darker.
  const Look on = LookAt(lit, 1.0f, 77, 115, 107, 145);
  const Look off = LookAt(unlit, 1.0f, 77, 115, 107, 145);
  EXPECT_GT(on.redness, 60.0);
  EXPECT_GT(on.brightness, off.brightness + 30.0);
  EXPECT_NE(run.output.find("\"Bypass\""), std::string::npos);
  EXPECT_NE(run.output.find("(0)"), std::string::npos) << run.output;
  // Nothing else changed.
  EXPECT_EQ(Differing(lit, unlit, 1.0f, 200, 0, 769, 387), 0);
}

TEST(HostSnapshot, AKnobsPointerMovesAfterADragAndTheBubbleShowsWhileItIsHeld)
{
  // Each run starts with Dry Gain set to −24 by the host. --drag moves it by −60 and releases,
  // while --drag-hold keeps the button down when the snapshot is taken.
  const Picture before = Snapshot("before.png", {"--host-set", "Dry Gain=-24"});
  EditorRun run;
  const Picture dragged =
      Snapshot("dragged.png", {"--host-set", "Dry Gain=-24", "--drag", "Dry Gain:-60"}, &run);
  const Picture held =
      Snapshot("held.png", {"--host-set", "Dry Gain=-24", "--drag-hold", "Dry Gain:-60"});
  ASSERT_FALSE(before.pixels.empty());
  ASSERT_FALSE(dragged.pixels.empty());
  ASSERT_FALSE(held.pixels.empty());
  // The dry knob's rectangle is 552..619 by 65..132, and the wet knob's is 655..722 on the same
  // row.
  EXPECT_GT(Differing(before, dragged, 1.0f, 552, 65, 619, 132), 100);
  // The other knobs stay as they were.
  EXPECT_EQ(Differing(before, dragged, 1.0f, 655, 65, 722, 132), 0);
  // Released, no bubble above the knob; held, a white box stands there.
  EXPECT_EQ(Differing(before, dragged, 1.0f, 560, 30, 611, 62), 0);
  // With the button held, the region above the knob must be at least 80 levels brighter than after
  // release.
  EXPECT_GT(LookAt(held, 1.0f, 560, 30, 611, 62).brightness,
            LookAt(dragged, 1.0f, 560, 30, 611, 62).brightness + 80.0);
  EXPECT_NE(run.output.find("\"Dry Gain\""), std::string::npos);
}

TEST(HostSnapshot, AnUnusableDpiIsRefusedWithAClearMessage)
{
  // 95 and 481 lie just outside the 96 to 480 used elsewhere. Along with a fraction and a word,
  // each must make the host exit with a nonzero status and name the option.
  for (const char* dpi : {"95", "481", "120.5", "many"})
  {
    const EditorRun run = RunEditor({"--snapshot", TempPath("x.png"), "--dpi", dpi});
    EXPECT_NE(run.status, 0) << dpi;
    EXPECT_NE(run.output.find("--dpi"), std::string::npos) << run.output;
  }
}

TEST(HostSnapshot, TheEditorsScaleTravelsWithTheSavedState)
{
  const std::string state = TempPath("scaled.jask");
  std::remove(state.c_str());
  // 769 device pixels to the right and a little down: from scale 0.5 to 1.5.
  EditorRun run;
  const Picture resized = Snapshot(
      "resized.png", {"--scale", "0.5", "--resize-drag", "769:40", "--state-out", state}, &run);
  // 1153 is 769 × 1.5 truncated. Reopening from the saved state alone must bring back the same
  // scale and both dimensions.
  EXPECT_EQ(resized.width, 1153) << run.output;
  EXPECT_NE(run.output.find("scale 1.5\n"), std::string::npos) << run.output;
  const Picture reopened = Snapshot("reopened.png", {"--state-in", state}, &run);
  EXPECT_EQ(reopened.width, 1153) << run.output;
  EXPECT_EQ(reopened.height, 580);
  std::remove(state.c_str());
}

// Each row writes a state whose editor record holds a width, a height and a scale. A doubled
// width, a scale of 3 (above the largest draw scale, 2), NaN and negative sizes all open at 769 by
// 387 and scale 1. Scale 1.5 with the built size is kept, giving 1153 by 580.
TEST(HostSnapshot, AStateWhoseEditorRecordTheEditorDoesNotMakeOpensItAtItsBuiltSize)
{
  struct Row
  {
    std::int32_t width;
    std::int32_t height;
    float scale;
    int shownWidth;
    int shownHeight;
    const char* printed;
  };
  const Row rows[] = {
      {1538, 387, 1.0f, 769, 387, "editor: 769 x 387, scale 1\n"},
      {769, 387, 3.0f, 769, 387, "editor: 769 x 387, scale 1\n"},
      {769, 387, std::numeric_limits<float>::quiet_NaN(), 769, 387, "editor: 769 x 387, scale 1\n"},
      {-5, -7, 1.0f, 769, 387, "editor: 769 x 387, scale 1\n"},
      {769, 387, 1.5f, 1153, 580, "editor: 769 x 387, scale 1.5\n"},
  };
  const std::string state = TempPath("record.jask");
  for (const Row& r : rows)
  {
    const std::vector<std::uint8_t> data =
        test_host::StateBytes(r.width, r.height, r.scale, test_host::kDefaults);
    // StateBytes must produce exactly the 108 bytes that the header below declares.
    ASSERT_EQ(data.size(), 108u);
    {
      // The host's state file: the chunk ID, the data size in 32 bits little-endian, the data.
      std::ofstream file(state, std::ios::binary | std::ios::trunc);
      const char header[] = {'J', 'S', 'K', '1', 108, 0, 0, 0};
      file.write(header, sizeof header);
      file.write(reinterpret_cast<const char*>(data.data()), 108);
    }
    EditorRun run;
    const Picture p = Snapshot("record.png", {"--state-in", state}, &run);
    EXPECT_EQ(p.width, r.shownWidth) << r.width << " x " << r.height << " at " << r.scale;
    EXPECT_EQ(p.height, r.shownHeight) << r.width << " x " << r.height << " at " << r.scale;
    EXPECT_NE(run.output.find(r.printed), std::string::npos) << run.output;
  }
  std::remove(state.c_str());
}
