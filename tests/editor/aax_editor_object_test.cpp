#include <gtest/gtest.h>

#include <vector>

#include "AAX/AAX_IACFEffectGUI.h"
#include "AAX/AAX_IACFViewContainer.h"
#include "IGraphics/IGraphics.h"
#include "IPlug/AAX/IPlugAAX_Create.h"
#include "editor/editor_geometry.h"
#include "editor_fixture.h"

using editor_test::OpenEditor;

namespace
{
// The host's view: a parent window, and the sizes the editor asked it to take.
class FakeContainer final : public AAX_IACFViewContainer
{
public:
  explicit FakeContainer(HWND parent) : parent(parent) {}
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    *out = nullptr;
    if (iid != IID_IACFUnknown && iid != IID_IAAXViewContainerV1)
      return ACF_E_NOINTERFACE;
    *out = static_cast<AAX_IACFViewContainer*>(this);
    AddRef();
    return ACF_OK;
  }
  acfUInt32 AddRef() override { return ++references; }
  acfUInt32 Release() override { return --references; }
  std::int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
  void* GetPtr() override { return parent; }
  AAX_Result GetModifiers(std::uint32_t* m) override
  {
    *m = 0;
    return AAX_SUCCESS;
  }
  AAX_Result SetViewSize(AAX_Point& size) override
  {
    sizes.push_back({static_cast<int>(size.horz), static_cast<int>(size.vert)});
    return AAX_SUCCESS;
  }

  HWND parent;
  acfUInt32 references = 0;
  std::vector<std::pair<int, int>> sizes;
};

// The controller the editor object is given; it leads to the effect's parameters.
class FakeController final : public IACFUnknown
{
public:
  explicit FakeController(AAX_IACFEffectParameters_V4& effect) : effect(effect) {}
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override
  {
    if (iid == IID_IAAXEffectParametersV4)
      return effect.QueryInterface(iid, out);
    *out = nullptr;
    return ACF_E_NOINTERFACE;
  }
  acfUInt32 AddRef() override { return 1; }
  acfUInt32 Release() override { return 1; }

  AAX_IACFEffectParameters_V4& effect;
};

using EditorObject = OpenEditor;

// The editor object as the host makes it through the creation procedure; null on failure.
AAX_IACFEffectGUI* MakeEditorObject()
{
  IACFUnknown* made = iplug::CreateEffectGUI();
  void* found = nullptr;
  if (made->QueryInterface(IID_IAAXEffectGUIV1, &found) != ACF_OK)
    return nullptr;
  return static_cast<AAX_IACFEffectGUI*>(found);
}
} // namespace

TEST_F(EditorObject, TheHostsViewOpensTheEditorAndItsSizeRequestsReachTheView)
{
  AAX_IACFEffectGUI* gui = MakeEditorObject();
  ASSERT_NE(gui, nullptr);
  FakeController controller(*host.effect);
  FakeContainer container(parent);
  ASSERT_EQ(gui->Initialize(&controller), AAX_SUCCESS);
  EXPECT_EQ(host.plugin->GetUI(), nullptr);

  gui->SetViewContainer(&container);
  ASSERT_NE(host.plugin->GetUI(), nullptr);
  window = GetWindow(parent, GW_CHILD);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(container.sizes.empty());
  EXPECT_EQ(container.sizes.back(), (std::pair<int, int>{kEditorWidth, kEditorHeight}));

  Tick();
  Mouse().DoubleClick(760, 380); // already at 1.0: no request
  host.plugin->GetUI()->Resize(kEditorWidth, kEditorHeight, 1.5f);
  EXPECT_EQ(container.sizes.back(), (std::pair<int, int>{1153, 580}));

  gui->SetViewContainer(nullptr);
  EXPECT_EQ(host.plugin->GetUI(), nullptr);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
  EXPECT_EQ(host.plugin->GetRememberedScale(), 1.5f);
  EXPECT_EQ(container.references, 0u);
  // A second view opens the editor again at the remembered scale; uninitialising closes it.
  gui->SetViewContainer(&container);
  EXPECT_EQ(host.plugin->GetUI()->GetDrawScale(), 1.5f);
  EXPECT_EQ(container.sizes.back(), (std::pair<int, int>{1153, 580}));
  gui->Uninitialize();
  EXPECT_EQ(host.plugin->GetUI(), nullptr);
  EXPECT_EQ(container.references, 0u);
  gui->Release();
}

// The host's view is sized in pixels: it takes the editor window's size, also on a display of
// more than 96 dpi, where the window has more pixels than the editor has units; at 144 dpi the
// window grows at the first tick, when the scale's fraction is taken up.
TEST_F(EditorObject, TheHostsViewTakesTheEditorWindowsPixels)
{
  const struct
  {
    UINT dpi;
    float drawScale;
    int width;
    int height;
  } rows[] = {{96, 1.0f, 769, 387},   {120, 1.0f, 961, 483},   {144, 1.0f, 1153, 580},
              {192, 1.0f, 1538, 774}, {192, 1.5f, 2306, 1160}, {96, 0.5f, 384, 193}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.dpi << " dpi, draw scale " << row.drawScale);
    AAX_IACFEffectGUI* gui = MakeEditorObject();
    ASSERT_NE(gui, nullptr);
    FakeController controller(*host.effect);
    FakeContainer container(parent);
    desktop::SetWindowDpi(parent, row.dpi);
    gui->Initialize(&controller);
    gui->SetViewContainer(&container);
    Tick();
    host.plugin->GetUI()->Resize(kEditorWidth, kEditorHeight, row.drawScale);
    Tick();
    const RECT client = ClientSize(GetWindow(parent, GW_CHILD));
    EXPECT_EQ(container.sizes.back(), (std::pair<int, int>{row.width, row.height}));
    EXPECT_EQ(container.sizes.back(), (std::pair<int, int>{client.right, client.bottom}));
    gui->Uninitialize();
    gui->Release();
    // The next row opens at its own scale, not at this one's remembered.
    const std::uint8_t nothing[12] = {};
    host.plugin->ReadEditorState(iplug::StateChunk(nothing, sizeof nothing), 0);
  }
}
