#include <gtest/gtest.h>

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
  EXPECT_EQ(ParseCommandLine({"render", "--help"}, "m").kind, Command::Kind::Help);
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--automate", "Drive=-24:-12"}, "m")
                .render.sweeps[0]
                .to,
            -12.0);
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
