#include "hosts/aax/YAAXGUI.h"

#include "core/YEntryGuard.h"
#include "data/YModule.h"
#include "gui/YControl.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"
#include "plugin/YAudioPlugin.h"

YAAXGUI* YAAXGUI::Create(const char* productName)
{
    return RunGuarded("YAAXGUI::Create", [&]() -> YAAXGUI* {
        EnsureModule(YString::FromUtf8(productName ? productName : ""));
        return new YAAXGUI;
    });
}

YAAXGUI* YAAXDispatchCreateGUI(const char* productName)
{
    return YAAXGUI::Create(productName);
}

YAAXGUI::~YAAXGUI()
{
    if (!adapter)
        return;
    YAudioPluginAAXAdapter* linked = adapter;
    ForgetAdapter();
    RunGuarded("YAAXGUI::~YAAXGUI", [&] { linked->GetPlugin()->DestroyPluginWindow(); });
}

void YAAXGUI::ForgetAdapter()
{
    if (!adapter)
        return;
    editor.reset();
    adapter->SetEditorGUI(nullptr);
    adapter = nullptr;
    ForgetEffectParameters();
}

AAX_Result YAAXGUI::GetViewSize(AAX_Point* size) const
{
    const YControl* window = editor ? editor->GetWindow() : nullptr;
    if (!size || !window)
        return AAX_ERROR_NULL_OBJECT;
    int32_t width = 0;
    int32_t height = 0;
    window->GetCollapseAwareSize(width, height);
    size->vert = float(height);
    size->horz = float(width);
    return AAX_SUCCESS;
}

AAX_Result YAAXGUI::TimerWakeup()
{
    if (editor)
        RunGuarded("YAAXGUI::TimerWakeup", [&] { editor->Idle(); });
    return AAX_SUCCESS;
}

void YAAXGUI::CreateViewContents()
{
    RunGuarded("YAAXGUI::CreateViewContents", [&] {
        if (adapter)
            return;
        auto* linked = dynamic_cast<YAudioPluginAAXAdapter*>(GetEffectParameters());
        if (!linked || !linked->GetPlugin())
            return;
        adapter = linked;
        adapter->SetEditorGUI(this);
        editor = std::make_unique<YHostEditor>(*adapter);
        editor->CreateWindow();
    });
}

void YAAXGUI::CreateViewContainer()
{
    RunGuarded("YAAXGUI::CreateViewContainer", [&] {
        CreateViewContents();
        void* parent = GetViewContainerPtr();
        if (!editor || !parent || GetViewContainerType() != AAX_eViewContainer_Type_WindowLayer)
            return;
        editor->Open(uint64_t(reinterpret_cast<uintptr_t>(parent)), nullptr);
    });
}

void YAAXGUI::DeleteViewContainer()
{
    RunGuarded("YAAXGUI::DeleteViewContainer", [&] {
        if (editor)
            editor->Close();
    });
}

void YAAXGUI::RequestViewSize(int32_t width, int32_t height)
{
    if (AAX_IViewContainer* container = GetViewContainer())
    {
        AAX_Point size{float(height), float(width)};
        container->SetViewSize(size);
    }
}
