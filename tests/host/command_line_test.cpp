#include <gtest/gtest.h>

#include <cstdlib>

#include "host/command_line.h"
#include "host/host_error.h"

namespace
{

using jaskhost::Command;
using jaskhost::ParseCommandLine;

TEST(CommandLine, ReadsRenderOptions)
{
  const Command command =
      ParseCommandLine({"render", "in.wav", "out.flac", "--block", "64", "--set", "Decay Time=3",
                        "--set", "Drive=-2.5", "--automate", "Pre-Delay=0:120", "--tail", "1.5",
                        "--state-in", "a.state", "--state-out", "b.state", "--master-bypass"},
                       "default.aaxplugin");
  EXPECT_EQ(command.kind, Command::Kind::Render);
  EXPECT_EQ(command.modulePath, "default.aaxplugin");
  EXPECT_EQ(command.render.input, "in.wav");
  EXPECT_EQ(command.render.output, "out.flac");
  EXPECT_EQ(command.render.blockSize, 64);
  ASSERT_EQ(command.render.settings.size(), 2u);
  EXPECT_EQ(command.render.settings[0].name, "Decay Time");
  EXPECT_EQ(command.render.settings[0].value, 3.0);
  EXPECT_EQ(command.render.settings[1].value, -2.5);
  ASSERT_EQ(command.render.sweeps.size(), 1u);
  EXPECT_EQ(command.render.sweeps[0].name, "Pre-Delay");
  EXPECT_EQ(command.render.sweeps[0].from, 0.0);
  EXPECT_EQ(command.render.sweeps[0].to, 120.0);
  EXPECT_EQ(command.render.tailSeconds, 1.5);
  EXPECT_EQ(command.render.stateIn, "a.state");
  EXPECT_EQ(command.render.stateOut, "b.state");
  EXPECT_TRUE(command.render.masterBypass);
}

TEST(CommandLine, ReadsTheOtherCommands)
{
  EXPECT_EQ(ParseCommandLine({"describe"}, "m").kind, Command::Kind::Describe);
  EXPECT_TRUE(ParseCommandLine({"describe", "--json"}, "m").json);
  EXPECT_EQ(ParseCommandLine({"--module", "x.aaxplugin", "describe"}, "m").modulePath,
            "x.aaxplugin");
  EXPECT_EQ(ParseCommandLine({"demo"}, "m").demoOutput, "jask-demo.wav");
  EXPECT_EQ(ParseCommandLine({"demo", "here.wav"}, "m").demoOutput, "here.wav");
  const Command state = ParseCommandLine({"state", "show", "s.state"}, "m");
  EXPECT_EQ(state.kind, Command::Kind::StateShow);
  EXPECT_EQ(state.stateFile, "s.state");
  EXPECT_EQ(ParseCommandLine({}, "m").kind, Command::Kind::Help);
  // Read as strtod reads it; through long double this text rounds to the next double.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--tail", "1.50417046814612132"}, "m")
                .render.tailSeconds,
            std::strtod("1.50417046814612132", nullptr));
  EXPECT_EQ(
      ParseCommandLine({"editor", "--snapshot", "a.png", "--scale", "1.50417046814612132"}, "m")
          .editor.scale,
      std::strtod("1.50417046814612132", nullptr));
  const Command help = ParseCommandLine({"render", "--help"}, "m");
  EXPECT_EQ(help.kind, Command::Kind::Help);
  EXPECT_EQ(help.helpCommand, "render");
  EXPECT_NE(help.helpText.find("--state-out"), std::string::npos) << help.helpText;
  EXPECT_EQ(help.helpText.find("--snapshot"), std::string::npos) << help.helpText;
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--block", "010"}, "m").render.blockSize,
            10);
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--automate", "Drive=-24:-12"}, "m")
                .render.sweeps[0]
                .to,
            -12.0);
}

TEST(CommandLine, EditorGesturesKeepTheOrderGiven)
{
  using Kind = jaskhost::EditorGesture::Kind;
  const Command command = ParseCommandLine(
      {"editor",      "--drag",        "Drive:-3",   "--snapshot",     "a.png",         "--shift",
       "--wheel",     "HPF:2",         "--host-set", "Decay Time=2.5", "--dpi",         "192",
       "--drag",      "Drive:4",       "--click",    "Bypass",         "--resize-drag", "32767:-20",
       "--drag-hold", "Low Gain:-1.5", "--shift"},
      "m");
  EXPECT_EQ(command.kind, Command::Kind::Editor);
  EXPECT_EQ(command.editor.snapshot, "a.png");
  EXPECT_EQ(command.editor.dpi, 192);
  struct Expected
  {
    Kind kind;
    const char* name;
    double x;
    double y;
  };
  const Expected expected[] = {{Kind::Drag, "Drive", 0, -3},
                               {Kind::Shift, "", 0, 0},
                               {Kind::Wheel, "HPF", 0, 2},
                               {Kind::HostSet, "Decay Time", 0, 2.5},
                               {Kind::Drag, "Drive", 0, 4},
                               {Kind::Click, "Bypass", 0, 0},
                               {Kind::ResizeDrag, "", 32767, -20},
                               {Kind::DragHold, "Low Gain", 0, -1.5},
                               {Kind::Shift, "", 0, 0}};
  ASSERT_EQ(command.editor.gestures.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
  {
    const jaskhost::EditorGesture& g = command.editor.gestures[i];
    EXPECT_EQ(g.kind, expected[i].kind) << i;
    EXPECT_EQ(g.name, expected[i].name) << i;
    EXPECT_EQ(g.x, expected[i].x) << i;
    EXPECT_EQ(g.y, expected[i].y) << i;
  }
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand)
{
  const std::vector<std::vector<std::string>> refused = {
      {"bogus"},
      {"describe", "extra"},
      {"describe", "--block", "3"},
      {"render", "only-in.wav"},
      {"render", "a.wav", "b.wav", "c.wav"},
      {"render", "a.wav", "b.wav", "--block", "0"},
      {"render", "a.wav", "b.wav", "--block", "65537"},
      {"render", "a.wav", "b.wav", "--block", "12.5"},
      {"render", "a.wav", "b.wav", "--block"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time"},
      {"render", "a.wav", "b.wav", "--set", "=3"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time="},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=three"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=3s"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=nan"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=inf"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=0x3"},
      {"render", "a.wav", "b.wav", "--set", "Decay Time=1e999"},
      {"render", "a.wav", "b.wav", "--automate", "Drive=3"},
      {"render", "a.wav", "b.wav", "--automate", "Drive=:3"},
      {"render", "a.wav", "b.wav", "--automate", "Drive=1:"},
      {"render", "a.wav", "b.wav", "--tail", "-1"},
      {"render", "a.wav", "b.wav", "--tail", "4000"},
      {"render", "a.wav", "b.wav", "--frobnicate"},
      {"demo", "a.wav", "b.wav"},
      {"state", "a.state"},
      {"state", "show"},
      {"state", "dump", "a.state"},
      {"--module"},
      {"render", "a.wav", "b.wav", "--block", "0x10"},
      {"render", "a.wav", "b.wav", "--tail", "0x1p3"},
      {"editor"},
      {"editor", "--snapshot", "a.jpg"},
      {"editor", "--snapshot", "a.png", "--automate", "Drive=3"},
      {"editor", "--snapshot", "a.png", "--dpi", "481"},
      {"editor", "--snapshot", "a.png", "--scale", "2.5"},
      {"editor", "--snapshot", "a.png", "--scale", "inf"},
      {"editor", "--snapshot", "a.png", "--drag", "Drive"},
      {"editor", "--snapshot", "a.png", "--drag", "Drive:32768"},
      {"editor", "--snapshot", "a.png", "--wheel", "Drive:1.5"},
      {"editor", "--snapshot", "a.png", "--wheel", "Drive:274"},
      {"editor", "--snapshot", "a.png", "--resize-drag", "1e19:0"},
      {"editor", "--snapshot", "a.png", "--resize-drag", "5"},
      {"editor", "--snapshot", "a.png", "--host-set", "Drive:3"},
  };
  for (const auto& arguments : refused)
  {
    std::string line;
    for (const std::string& argument : arguments)
      line += argument + " ";
    EXPECT_THROW(ParseCommandLine(arguments, "m"), jaskhost::HostError) << line;
  }
}

} // namespace
