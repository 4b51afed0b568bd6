// Restores arbitrary chunk data through the effect's host interface, on a fresh instance or on
// one with an open editor, then renders a block of the length the input asks for. Every value
// must stay in range, every sample finite, the editor's size one the corner handle reaches, and
// the state saved afterwards must restore to the same bytes.
//
// Input: byte 0, bit 0 the open editor, bit 1 the mono component; bytes 1 and 2 the block
// length, little-endian, 0 to 2047; the rest is the chunk's data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_host.h"

using fuzz_host::Check;

namespace
{

void RestoreRenderSaveAndRestoreAgain(test_host::HostedJask& host,
                                      const std::vector<std::uint8_t>& data, int channels,
                                      int frames)
{
  Check(host.Restore(data) == AAX_SUCCESS, "restore refused");
  fuzz_host::CheckValues(host);
  fuzz_host::RenderChecked(host, channels, frames);

  const std::vector<std::uint8_t> saved = host.Save();
  Check(saved.size() == 108, "saved state not 108 bytes", -1, static_cast<double>(saved.size()));
  fuzz_host::CheckEditorPart(saved);
  Check(host.Matches(saved), "the saved state does not match the instance");
  Check(host.Restore(saved) == AAX_SUCCESS, "restore of the saved state refused");
  Check(host.Save() == saved, "the saved state did not restore to the same bytes");
  host.controller.ClearEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
  if (size < 3)
    return 0;
  const bool withEditor = (bytes[0] & 1) != 0;
  const int channels = (bytes[0] & 2) != 0 ? 1 : 2;
  const int frames = (bytes[1] | bytes[2] << 8) & 0x7FF;
  const std::vector<std::uint8_t> data(bytes + 3, bytes + size);

  if (withEditor)
  {
    // One editor for the whole run: opening one for every input would cost more than the rest.
    static fuzz_host::HostWithEditor editor;
    RestoreRenderSaveAndRestoreAgain(editor.host, data, channels, frames);
    editor.CheckEditor();
    // The parameter timer and a redraw at the restored size.
    desktop::AdvanceClock(20);
    editor.CheckEditor();
  }
  else
  {
    test_host::HostedJask host(48000.0f);
    RestoreRenderSaveAndRestoreAgain(host, data, channels, frames);
  }
  return 0;
}
