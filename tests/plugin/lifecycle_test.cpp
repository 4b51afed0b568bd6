/*
 * Checks how plug-in instances are created and destroyed. It covers the editor factory and layout
 * installed on each new instance, and deletion through each base class or the host-facing
 * interface. It also covers creation from two threads at once, the registered creation procedure,
 * and the module handle that DllMain records. A shared token captured by the layout function shows
 * whether an instance's destructor really ran. dladdr is used only off Windows, to find the module
 * that holds DllMain.
 */
#ifndef _WIN32
#include <dlfcn.h>
#endif
#include <gtest/gtest.h>

#include "IGraphics/IGraphics.h"

#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "editor/editor_geometry.h"
#include "editor/module_handle.h"
#include "plugin/plugin_factory.h"
#include "support/hosted_jask.h"

namespace
{

// The layout function holds a token, so the token's count shows whether the whole object,
// down to the editor delegate, was destroyed.
std::shared_ptr<int> Tag(Jask& plugin)
{
  // Held here and by the lambda below, so its count is 2 while the instance lives and 1 once the
  // instance and its layout function are gone.
  auto token = std::make_shared<int>(0);
  plugin.layoutFunction = [token](iplug::igraphics::IGraphics*) {};
  return token;
}

} // namespace

TEST(Lifecycle, BothEditorFunctionsAreInstalled)
{
  std::unique_ptr<Jask> plugin(CreatePluginInstance(iplug::InstanceInfo{}));
  ASSERT_TRUE(plugin->graphicsFactory);
  ASSERT_TRUE(plugin->layoutFunction);
  // The factory makes the editor at its size for this plug-in; the layout fills it.
  std::unique_ptr<iplug::igraphics::IGraphics> graphics(plugin->graphicsFactory());
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(graphics->GetDelegate(), plugin.get());
  EXPECT_EQ(graphics->Width(), kEditorWidth);
  EXPECT_EQ(graphics->Height(), kEditorHeight);
  plugin->layoutFunction(graphics.get());
  // The layout adds its controls to the editor that the factory made.
  EXPECT_EQ(graphics->NControls(), 13);
}

TEST(Lifecycle, DeletingThroughAnyPartDestroysTheWholeObject)
{
  // Each deleter releases the instance through a different static type, and every one must reach
  // the full destructor.
  const std::vector<std::function<void(Jask*)>> deleters = {
      [](Jask* p) { delete p; },
      [](Jask* p) { delete static_cast<iplug::IPlugAAX*>(p); },
      [](Jask* p) { delete static_cast<iplug::IEditorDelegate*>(p); },
      [](Jask* p) { delete static_cast<iplug::IPlugProcessor*>(p); },
      [](Jask* p) { delete static_cast<iplug::AAX_CIPlugParameters*>(p); },
      [](Jask* p) { delete static_cast<CACFUnknown*>(p); },
      [](Jask* p)
      {
        void* unknown = nullptr;
        // The last deleter goes through the COM-style interface: releasing the pointer that
        // QueryInterface hands back must end the instance too.
        p->QueryInterface(IID_IACFUnknown, &unknown);
        static_cast<AAX_IACFEffectParameters_V4*>(unknown)->Release();
      },
  };
  for (std::size_t i = 0; i < deleters.size(); ++i)
  {
    Jask* plugin = CreatePluginInstance(iplug::InstanceInfo{});
    const std::shared_ptr<int> token = Tag(*plugin);
    // One count belongs to the token here and one to the instance's layout function.
    ASSERT_EQ(token.use_count(), 2);
    deleters[i](plugin);
    EXPECT_EQ(token.use_count(), 1) << "deleter " << i;
  }
}

TEST(Lifecycle, TwoThreadsCreatingAtOnceGetCompleteDistinctInstances)
{
  constexpr int kEach = 8;
  // Each thread fills only its own list, so the lists need no lock.
  std::vector<Jask*> made[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t)
    threads[t] = std::thread(
        [&made, t]
        {
          for (int i = 0; i < kEach; ++i)
            made[t].push_back(CreatePluginInstance(iplug::InstanceInfo{}));
        });
  for (std::thread& thread : threads)
    thread.join();
  std::set<Jask*> distinct;
  for (const auto& list : made)
    for (Jask* plugin : list)
    {
      distinct.insert(plugin);
      EXPECT_TRUE(plugin->graphicsFactory);
      // Each instance must be fully built: both its parameter default and the engine's cache hold
      // 20000.
      EXPECT_EQ(plugin->ParamAt(kHighFrequency)->Value(), 20000.0);
      EXPECT_EQ(ParameterCache::Load(plugin->engine.cache.highShelfHz), 20000.0);
    }
  // Two threads making eight instances each must give sixteen different addresses.
  EXPECT_EQ(distinct.size(), 2u * kEach);
  for (Jask* plugin : distinct)
    delete plugin;
}

TEST(Lifecycle, TheRegisteredCreationProcedureGivesACompleteInstanceAsItsHostFacingPart)
{
  IACFUnknown* created = test_host::CreateRegisteredInstance();
  ASSERT_NE(created, nullptr);
  void* unknown = nullptr;
  ASSERT_EQ(created->QueryInterface(IID_IAAXEffectParametersV4, &unknown), ACF_OK);
  auto* effect = static_cast<AAX_IACFEffectParameters_V4*>(unknown);
  // The interface pointer must belong to a whole Jask, and that Jask's parameters base must sit at
  // the same address.
  Jask* plugin = dynamic_cast<Jask*>(effect);
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(static_cast<iplug::AAX_CIPlugParameters*>(plugin), effect);
  EXPECT_TRUE(plugin->graphicsFactory);
  EXPECT_EQ(plugin->ParamAt(kDecayTime)->Value(), 1.0);
  // Release returning 0 means this was the last reference, so the instance is destroyed here.
  EXPECT_EQ(effect->Release(), 0u);
}

TEST(Lifecycle, DllMainRecordsTheHandleWhateverTheReason)
{
  // The global is put back at the end, so later tests see the handle the loader recorded.
  const HINSTANCE saved = moduleInstanceHandle;
  int fake = 0;
  // After the four defined reasons come 7 and 0xFFFFFFFF, which match none of them.
  const DWORD reasons[] = {
      DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH, 7u,
      0xFFFFFFFFu};
  for (std::size_t i = 0; i < std::size(reasons); ++i)
  {
    // Each call gets a different fake handle, one byte further on, so a handle left over from an
    // earlier call cannot pass.
    const auto handle = reinterpret_cast<HINSTANCE>(reinterpret_cast<char*>(&fake) + i);
    EXPECT_EQ(DllMain(handle, reasons[i], &fake), TRUE);
    EXPECT_EQ(moduleInstanceHandle, handle);
  }
  moduleInstanceHandle = saved;
}

// Over the stand-in the loader hooks call DllMain in every binary that links the plug-in; the
// Windows C runtime calls it in a DLL only, and the Windows checks load the real one for it.
#ifndef _WIN32
TEST(Lifecycle, TheLoaderHooksRecordedThisModulesHandle)
{
  Dl_info info{};
  // dladdr reports the base address of the loaded object that holds DllMain, and the recorded
  // handle must equal it.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&DllMain), &info), 0);
  EXPECT_EQ(static_cast<void*>(moduleInstanceHandle), info.dli_fbase);
}
#endif
