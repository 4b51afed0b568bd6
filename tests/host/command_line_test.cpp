/*
 * Checks ParseCommandLine, which turns an argument list into a Command for one of the host's
 * commands and takes the default module path as its second argument. The tests cover the values
 * each option yields, the order editor gestures keep, the looser spellings the parser still
 * accepts, and, row by row, the HostError each refused line raises. Each refusal message must name
 * the fault in the host's own words and never in the wording of the parser library or of the
 * standard number conversions.
 */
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
  // Options may follow IN and OUT in any order. Each --set and each --automate adds one entry in
  // the order given. With no --module, the second argument, here default.aaxplugin, becomes the
  // module path.
  const Command command =
      ParseCommandLine({"render", "in.wav", "out.flac", "--block", "64", "--set", "Decay Time=3",
                        "--set", "Drive=-2.5", "--automate", "Pre-Delay=0:120", "--tail", "1.5",
                        "--state-in", "a.state", "--state-out", "b.state", "--master-bypass"},
                       "default.aaxplugin");
  EXPECT_EQ(command.kind, Command::Kind::Render);
  EXPECT_EQ(command.modulePath, "default.aaxplugin");
  EXPECT_EQ(command.render.input, "in.wav");
  EXPECT_EQ(command.render.output, "out.flac");
  // --block gives the frames per block, read as a whole number.
  EXPECT_EQ(command.render.blockSize, 64);
  ASSERT_EQ(command.render.settings.size(), 2u);
  // The name runs up to the equals sign and may hold spaces, as Decay Time does; the value after
  // it is read as a double in the parameter's own unit.
  EXPECT_EQ(command.render.settings[0].name, "Decay Time");
  EXPECT_EQ(command.render.settings[0].value, 3.0);
  // A negative value after the equals sign is read as a number, not taken for an option.
  EXPECT_EQ(command.render.settings[1].value, -2.5);
  ASSERT_EQ(command.render.sweeps.size(), 1u);
  EXPECT_EQ(command.render.sweeps[0].name, "Pre-Delay");
  // An --automate value splits at the colon into the sweep's two ends, here from 0 to 120.
  EXPECT_EQ(command.render.sweeps[0].from, 0.0);
  EXPECT_EQ(command.render.sweeps[0].to, 120.0);
  // --tail is read as seconds of extra output, a decimal.
  EXPECT_EQ(command.render.tailSeconds, 1.5);
  EXPECT_EQ(command.render.stateIn, "a.state");
  EXPECT_EQ(command.render.stateOut, "b.state");
  // --master-bypass is a switch: given alone it turns on.
  EXPECT_TRUE(command.render.masterBypass);
}

TEST(CommandLine, ReadsTheOtherCommands)
{
  EXPECT_EQ(ParseCommandLine({"describe"}, "m").kind, Command::Kind::Describe);
  // --json is a switch of describe and is read only after that command.
  EXPECT_TRUE(ParseCommandLine({"describe", "--json"}, "m").json);
  // --module is global and may come before the command; KeepsTheMeaningOfTheLinesItReads shows it
  // after the command as well.
  EXPECT_EQ(ParseCommandLine({"--module", "x.aaxplugin", "describe"}, "m").modulePath,
            "x.aaxplugin");
  // With no file named, demo writes jask-demo.wav; a name given after demo replaces it.
  EXPECT_EQ(ParseCommandLine({"demo"}, "m").demoOutput, "jask-demo.wav");
  EXPECT_EQ(ParseCommandLine({"demo", "here.wav"}, "m").demoOutput, "here.wav");
  // state takes a subcommand, here show, followed by the state file.
  const Command state = ParseCommandLine({"state", "show", "s.state"}, "m");
  EXPECT_EQ(state.kind, Command::Kind::StateShow);
  EXPECT_EQ(state.stateFile, "s.state");
  // An empty argument list asks for help rather than failing.
  EXPECT_EQ(ParseCommandLine({}, "m").kind, Command::Kind::Help);
  // Read as strtod reads it; through long double this text rounds to the next double.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--tail", "1.50417046814612132"}, "m")
                .render.tailSeconds,
            std::strtod("1.50417046814612132", nullptr));
  EXPECT_EQ(
      ParseCommandLine({"editor", "--snapshot", "a.png", "--scale", "1.50417046814612132"}, "m")
          .editor.scale,
      std::strtod("1.50417046814612132", nullptr));
  // With --help after a command, the result is Help for that command, and the text holds only that
  // command's options: render's --state-out appears, but editor's --snapshot does not.
  const Command help = ParseCommandLine({"render", "--help"}, "m");
  EXPECT_EQ(help.kind, Command::Kind::Help);
  EXPECT_EQ(help.helpCommand, "render");
  EXPECT_NE(help.helpText.find("--state-out"), std::string::npos) << help.helpText;
  EXPECT_EQ(help.helpText.find("--snapshot"), std::string::npos) << help.helpText;
  // Leading zeros are read as decimal, so 010 is ten, not an octal eight.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--block", "010"}, "m").render.blockSize,
            10);
  // Both ends of a sweep may be negative; the -12 after the colon is read as the upper end, not as
  // an option.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--automate", "Drive=-24:-12"}, "m")
                .render.sweeps[0]
                .to,
            -12.0);
}

TEST(CommandLine, EditorGesturesKeepTheOrderGiven)
{
  using Kind = jaskhost::EditorGesture::Kind;
  // Gestures go into one list in command-line order. Options that are not gestures, such as
  // --snapshot and --dpi, can sit between them without entering the list, and --shift given twice
  // yields two entries.
  const Command command = ParseCommandLine(
      {"editor",      "--drag",        "Drive:-3",   "--snapshot",     "a.png",         "--shift",
       "--wheel",     "HPF:2",         "--host-set", "Decay Time=2.5", "--dpi",         "192",
       "--drag",      "Drive:4",       "--click",    "Bypass",         "--resize-drag", "32767:-20",
       "--drag-hold", "Low Gain:-1.5", "--shift"},
      "m");
  EXPECT_EQ(command.kind, Command::Kind::Editor);
  EXPECT_EQ(command.editor.snapshot, "a.png");
  EXPECT_EQ(command.editor.dpi, 192);
  // One expected gesture: its kind, the parameter name, and the two amounts.
  struct Expected
  {
    Kind kind;
    const char* name;
    double x;
    double y;
  };
  // Drag, Wheel, HostSet and DragHold carry their amount or value in y and leave x at 0;
  // ResizeDrag puts DX in x and DY in y; Shift has no name, and Click names a control with no
  // amount.
  const Expected expected[] = {{Kind::Drag, "Drive", 0, -3},
                               {Kind::Shift, "", 0, 0},
                               {Kind::Wheel, "HPF", 0, 2},
                               {Kind::HostSet, "Decay Time", 0, 2.5},
                               {Kind::Drag, "Drive", 0, 4},
                               {Kind::Click, "Bypass", 0, 0},
                               {Kind::ResizeDrag, "", 32767, -20},
                               {Kind::DragHold, "Low Gain", 0, -1.5},
                               {Kind::Shift, "", 0, 0}};
  // ASSERT stops the test here when the counts differ, so the loop below never reads past the
  // parsed list.
  ASSERT_EQ(command.editor.gestures.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
  {
    // Each message carries the index, so a failure shows which gesture is out of place.
    const jaskhost::EditorGesture& g = command.editor.gestures[i];
    EXPECT_EQ(g.kind, expected[i].kind) << i;
    EXPECT_EQ(g.name, expected[i].name) << i;
    EXPECT_EQ(g.x, expected[i].x) << i;
    EXPECT_EQ(g.y, expected[i].y) << i;
  }
}

TEST(CommandLine, KeepsTheMeaningOfTheLinesItReads)
{
  // The forms the parser allows beside the plain ones.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--block=8"}, "m").render.blockSize, 8);
  EXPECT_EQ(ParseCommandLine({"--module=x", "describe"}, "m").modulePath, "x");
  // --module is also accepted after the command.
  EXPECT_EQ(ParseCommandLine({"describe", "--module", "x"}, "m").modulePath, "x");
  // Leading zeros in --dpi are read as decimal: 0096 gives 96, the bottom of the 96 to 480 range.
  EXPECT_EQ(ParseCommandLine({"editor", "--snapshot", "a.png", "--dpi", "0096"}, "m").editor.dpi,
            96);
  EXPECT_EQ(ParseCommandLine({"editor", "--snapshot", "a.png", "--scale", "2.0"}, "m").editor.scale,
            2.0);
  // White space before a decimal is skipped, as strtod skips it.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--tail", " 1"}, "m").render.tailSeconds,
            1.0);
  // After --, arguments that start with a dash are file names, here both IN and OUT.
  const Command dashed = ParseCommandLine({"render", "--", "-a.wav", "-b.wav"}, "m");
  EXPECT_EQ(dashed.render.input, "-a.wav");
  EXPECT_EQ(dashed.render.output, "-b.wav");
  // A dash followed by a digit is not taken as an option, so -1.wav is IN without --, while
  // -dash.wav in the refusals below is not accepted.
  EXPECT_EQ(ParseCommandLine({"render", "-1.wav", "b.wav"}, "m").render.input, "-1.wav");
  EXPECT_EQ(ParseCommandLine({"state", "show", "--", "-f"}, "m").stateFile, "-f");
  EXPECT_EQ(ParseCommandLine({"demo", "--", "-o.wav"}, "m").demoOutput, "-o.wav");
  // An option with its value may sit between IN and OUT without displacing them.
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "--block", "3", "b.wav"}, "m").render.output,
            "b.wav");
  // The parser keeps an empty --state-in; the host refuses it only when it runs, with "--state-in
  // is an empty name".
  EXPECT_EQ(ParseCommandLine({"render", "a.wav", "b.wav", "--state-in", ""}, "m").render.stateIn,
            "");
  // A switch given as =no reads as off and as =1 reads as on; other spellings such as =abc, =2abc,
  // =-3 and =off are refused below.
  EXPECT_FALSE(ParseCommandLine({"render", "a.wav", "b.wav", "--master-bypass=no"}, "m")
                   .render.masterBypass);
  EXPECT_TRUE(
      ParseCommandLine({"render", "a.wav", "b.wav", "--master-bypass=1"}, "m").render.masterBypass);
  // --shift=yes is accepted and adds one Shift gesture.
  EXPECT_EQ(ParseCommandLine({"editor", "--snapshot", "a.png", "--shift=yes"}, "m")
                .editor.gestures.size(),
            1u);
  // --help after a command still keeps a --module given before that command.
  EXPECT_EQ(ParseCommandLine({"--module", "x", "render", "--help"}, "m").modulePath, "x");
}

// A command line the host refuses, and what it says: the option, the value and the range as
// the usage puts them.
struct Refused
{
  // The arguments as the program would receive them after its own name, starting with a global
  // option or the command.
  std::vector<std::string> arguments;
  // A piece of the expected message, found by substring, so a row may give only the start of the
  // message or a middle piece.
  const char* message;
};

TEST(CommandLine, SaysWhatIsWrongInItsOwnWords)
{
  const std::string a = "a.wav";
  const std::string b = "b.wav";
  const std::string png = "a.png";
  // Each row is a refused command line paired with a piece of its message. The groups cover
  // commands and their files, options given twice, without a value or with one value too many,
  // switches given values, two commands at once, whole and decimal numbers, and parameter values
  // and gestures. Limits are reported with the text as typed, even where it would overflow, as
  // 99999999999 does for --block and 1e19 for --resize-drag, and a value such as 1e-310, below the
  // smallest normal double, is refused as too close to 0.
  const Refused refused[] = {
      // The commands and their files.
      {{"bogus"}, "unknown command bogus (try jask-host --help)"},
      {{"--bogus"}, "jask-host has no option --bogus (try jask-host --help)"},
      {{"--", "describe"}, "-- goes after a command, before its file names"},
      {{"describe", "extra"}, "unexpected extra: describe takes no file name"},
      {{"describe", "--block", "3"}, "describe has no option --block"},
      {{"--json", "describe"}, "--json is an option of describe: give it after describe"},
      {{"render"}, "render needs IN, the audio file to read, and OUT, the audio file to write"},
      {{"render", "only-in.wav"},
       "render needs OUT, the audio file to write (try jask-host render --help)"},
      {{"render", "-dash.wav", "o.wav"},
       "render has no option -dash.wav: to name a file that starts with a dash, write "
       "./-dash.wav, or put -- before it"},
      {{"render", a, "-dash.wav"}, "render has no option -dash.wav: to name a file"},
      {{"render", a, b, "c.wav"}, "unexpected c.wav: render takes only IN and OUT"},
      {{"render", a, b, "--", "--block", "3"},
       "unexpected --block: render takes only IN and OUT; after --, every argument is a file "
       "name"},
      {{"render", a, b, "--", "--"}, "unexpected --: render takes only IN and OUT"},
      {{"render", a, b, "--frobnicate"},
       "render has no option --frobnicate (try jask-host render --help)"},
      {{"demo", a, b}, "unexpected b.wav: demo takes only OUT"},
      {{"demo", "-o.wav"}, "demo has no option -o.wav: to name a file that starts with a dash"},
      {{"state"}, "state needs a command: show (try jask-host state --help)"},
      {{"state", "bogus"}, "state has no command bogus; its one command is show"},
      {{"state", "a.state"}, "state has no command a.state; its one command is show"},
      {{"state", "dump", "a.state"}, "state has no command dump"},
      {{"state", "show"}, "state show needs FILE, a state saved with --state-out"},
      {{"state", "show", "-f"}, "state show has no option -f: to name a file that starts"},
      {{"state", "show", "a.state", "b.state"}, "unexpected b.state: state show takes only FILE"},
      {{"editor"}, "editor needs --snapshot FILE.png, the PNG file to write"},
      {{"editor", "--snapshot", png, "x"}, "unexpected x: --snapshot takes one FILE.png"},
      {{"editor", "--snapshot", png, "--automate", "Drive=3"}, "editor has no option --automate"},
      {{"editor", "--snapshot", "a.jpg"}, "its name must end in .png, not \"a.jpg\""},
      // Options given twice, without their values, or with one too many.
      {{"--module", "x", "--module", "y", "describe"},
       "--module is given 2 times (\"x\", \"y\"); give it once"},
      {{"render", a, b, "--block", "1", "--block", "2"},
       "--block is given 2 times (\"1\", \"2\"); give it once"},
      {{"render", a, b, "--tail", "1", "--tail", "1"}, "--tail is given 2 times"},
      {{"render", a, b, "--state-out", "s", "--state-out", "t"}, "--state-out is given 2 times"},
      {{"editor", "--snapshot", png, "--snapshot", "b.png"}, "--snapshot is given 2 times"},
      {{"editor", "--snapshot", png, "--scale", "1", "--scale", "1"}, "--scale is given 2 times"},
      {{"--module"},
       "--module is missing its value (--module PATH: the plug-in module to load, a file path)"},
      {{"render", a, b, "--block"},
       "--block is missing its value (--block N: frames per block, 1 to 65536)"},
      {{"render", a, b, "--block="}, "--block is missing its value"},
      {{"render", a, b, "--set"},
       "--set is missing its value (--set NAME=VALUE: set a parameter to a value in its unit, "
       "e.g. \"Decay Time=3\")"},
      {{"render", a, b, "--state-in"}, "--state-in is missing its value (--state-in FILE: "},
      {{"editor", "--snapshot"}, "--snapshot is missing its value (--snapshot FILE.png: "},
      {{"editor", "--snapshot", png, "--scale"},
       "--scale is missing its value (--scale S: the editor's draw scale, 0.5 to 2.0, as the "
       "corner handle would set it)"},
      {{"editor", "--snapshot", png, "--drag"}, "--drag is missing its value (--drag NAME:DY: "},
      {{"render", a, b, "--set", "A=1", "B=2"},
       "unexpected B=2: --set takes one NAME=VALUE; write --set before each"},
      {{"render", a, b, "--set=A=1", "B=2"}, "unexpected B=2: --set takes one NAME=VALUE"},
      {{"render", a, b, "--block", "8", "9"}, "unexpected 9: --block takes one N"},
      {{"editor", "--snapshot", png, "--drag", "Drive:1", "Drive:2"},
       "unexpected Drive:2: --drag takes one NAME:DY; write --drag before each"},
      // Switches with values.
      {{"render", a, b, "--master-bypass", "1"},
       "unexpected 1: --master-bypass is a switch and takes no value"},
      {{"render", a, b, "--master-bypass=abc"},
       "--master-bypass is a switch: give it alone, not as --master-bypass=abc"},
      {{"describe", "--json=abc"}, "--json is a switch: give it alone, not as --json=abc"},
      {{"editor", "--snapshot", png, "--shift=abc"}, "--shift is a switch: give it alone"},
      // CLI11 would take these as on, or as a Shift that is still held.
      {{"render", a, b, "--master-bypass=2abc"},
       "--master-bypass is a switch: give it alone, not as --master-bypass=2abc"},
      {{"render", a, b, "--master-bypass=-3"}, "--master-bypass is a switch: give it alone"},
      {{"editor", "--snapshot", png, "--shift=99999999999999999999"},
       "--shift is a switch: give it alone"},
      {{"editor", "--snapshot", png, "--shift=off"}, "--shift is a switch: give it alone"},
      // One command at a time.
      {{"render", a, b, "describe"}, "one command at a time, not render and describe"},
      {{"describe", "demo"}, "one command at a time, not describe and demo"},
      // Numbers: the whole ones.
      {{"render", a, b, "--block", "0"}, "--block is 0; it can be 1 to 65536"},
      {{"render", a, b, "--block", "65537"}, "--block is 65537; it can be 1 to 65536"},
      {{"render", a, b, "--block", "99999999999"}, "--block is 99999999999; it can be 1 to 65536"},
      {{"render", a, b, "--block", "12.5"},
       "--block wants a whole number, 1 to 65536, not \"12.5\""},
      {{"render", a, b, "--block", "0x10"}, "--block wants a whole number, 1 to 65536, not "},
      {{"render", a, b, "--block", "-1"}, "--block wants a whole number, 1 to 65536, not \"-1\""},
      {{"render", a, b, "--block", ""}, "--block wants a whole number, 1 to 65536, not \"\""},
      {{"editor", "--snapshot", png, "--dpi", "481"}, "--dpi is 481; it can be 96 to 480"},
      {{"editor", "--snapshot", png, "--dpi", "95"}, "--dpi is 95; it can be 96 to 480"},
      {{"editor", "--snapshot", png, "--dpi", "96.0"},
       "--dpi wants a whole number, 96 to 480, not \"96.0\""},
      // The decimal ones.
      {{"render", a, b, "--tail", "-1"}, "--tail is -1; it can be 0 to 3600 seconds"},
      {{"render", a, b, "--tail", "4000"}, "--tail is 4000; it can be 0 to 3600 seconds"},
      {{"render", a, b, "--tail", "0x1p3"}, "--tail is not a number: \"0x1p3\""},
      {{"render", a, b, "--tail", ""}, "--tail is empty"},
      {{"render", a, b, "--tail", "1e-400"},
       "--tail is out of range: 1e-400 is too close to 0 to hold"},
      {{"render", a, b, "--tail", "1e400"},
       "--tail is out of range: 1e400 is too far from 0 to hold"},
      {{"editor", "--snapshot", png, "--scale", "2.01"}, "--scale is 2.01; it can be 0.5 to 2.0"},
      {{"editor", "--snapshot", png, "--scale", "2.5"}, "--scale is 2.5; it can be 0.5 to 2.0"},
      {{"editor", "--snapshot", png, "--scale", "0.4999"},
       "--scale is 0.4999; it can be 0.5 to 2.0"},
      {{"editor", "--snapshot", png, "--scale", "inf"}, "--scale is not a number: \"inf\""},
      {{"editor", "--snapshot", png, "--scale", "1e-400"},
       "--scale is out of range: 1e-400 is too close to 0"},
      // Parameter values and gestures.
      {{"render", a, b, "--set", "Decay Time"}, "--set wants NAME=VALUE, not \"Decay Time\""},
      {{"render", a, b, "--set", "=3"}, "--set wants NAME=VALUE, not \"=3\""},
      {{"render", a, b, "--set", "Decay Time="}, "--set wants NAME=VALUE, not \"Decay Time=\""},
      {{"render", a, b, "--set", "Decay Time=three"},
       "the value of Decay Time is not a number: \"three\""},
      {{"render", a, b, "--set", "Decay Time=3s"}, "the value of Decay Time is not a number"},
      {{"render", a, b, "--set", "Decay Time=nan"}, "the value of Decay Time is not a number"},
      {{"render", a, b, "--set", "Decay Time=inf"}, "the value of Decay Time is not a number"},
      {{"render", a, b, "--set", "Decay Time=0x3"}, "the value of Decay Time is not a number"},
      {{"render", a, b, "--set", "Decay Time=1e999"},
       "the value of Decay Time is out of range: 1e999 is too far from 0 to hold"},
      {{"render", a, b, "--set", "Decay Time=-1e999"},
       "the value of Decay Time is out of range: -1e999 is too far from 0 to hold"},
      {{"render", a, b, "--set", "Decay Time=1e-400"},
       "the value of Decay Time is out of range: 1e-400 is too close to 0 to hold"},
      {{"render", a, b, "--set", "Drive=1e-310"},
       "the value of Drive is out of range: 1e-310 is too close to 0 to hold"},
      {{"render", a, b, "--automate", "Drive=3"}, "--automate wants NAME=FROM:TO, not \"3\""},
      {{"render", a, b, "--automate", "Drive=:3"}, "--automate wants NAME=FROM:TO, not \":3\""},
      {{"render", a, b, "--automate", "Drive=1:"}, "--automate wants NAME=FROM:TO, not \"1:\""},
      {{"render", a, b, "--automate", "Drive=1e-400:2"},
       "the start of Drive is out of range: 1e-400 is too close to 0"},
      {{"editor", "--snapshot", png, "--drag", "Drive"}, "--drag wants NAME:AMOUNT, not \"Drive\""},
      {{"editor", "--snapshot", png, "--drag", "Drive:32768"},
       "--drag Drive is 32768; it can be at most 32767 either way"},
      {{"editor", "--snapshot", png, "--drag", "Drive:1e-400"},
       "--drag Drive is out of range: 1e-400 is too close to 0 to hold"},
      {{"editor", "--snapshot", png, "--wheel", "Drive:1.5"},
       "--wheel wants a whole number of notches, not 1.5"},
      {{"editor", "--snapshot", png, "--wheel", "Drive:274"},
       "--wheel Drive is 274; it can be at most 273 either way"},
      {{"editor", "--snapshot", png, "--resize-drag", "1e19:0"},
       "--resize-drag DX is 1e19; it can be at most 32767 either way"},
      {{"editor", "--snapshot", png, "--resize-drag", "5"}, "--resize-drag wants DX:DY, not \"5\""},
      {{"editor", "--snapshot", png, "--host-set", "Drive:3"},
       "--host-set wants NAME=VALUE, not \"Drive:3\""},
  };
  // CLI11's own sentences, and what the standard library says of a number it cannot read.
  const char* const parserWords[] = {
      "required",  "At Most", "At least",     "Could not convert", "not in range",
      "ubcommand", "000000",  "not expected", "true/false",        "should not see",
      "stoll",     "stoi",    "Value "};
  // Joins the row with spaces only to label failure output; the parser receives the arguments as
  // separate strings.
  for (const Refused& row : refused)
  {
    std::string line;
    for (const std::string& argument : row.arguments)
      line += argument + " ";
    try
    {
      // If parsing returns, the row was accepted and is reported as a failure; an exception other
      // than HostError escapes and fails the test.
      ParseCommandLine(row.arguments, "m");
      ADD_FAILURE() << line << "is accepted";
    }
    catch (const jaskhost::HostError& error)
    {
      const std::string message = error.what();
      // The message must contain the row's piece and none of the entries in parserWords, so no
      // library sentence and no stoi or stoll wording reaches the user.
      EXPECT_NE(message.find(row.message), std::string::npos) << line << "\n" << message;
      for (const char* words : parserWords)
        EXPECT_EQ(message.find(words), std::string::npos) << line << "\n" << message;
    }
  }
}

} // namespace
