/*
 * Edits an envelope in place and undoes by copy. CreateContents takes the backup before it creates
 * the editor and the buttons, so the backup holds the state before any edit made here. While the
 * window is open, the envelope's change event drives OnEnvelopeChanged; Cancel goes through
 * OnCancel to Restore, which copies the backup back.
 */
#include "editors/YEnvelopeEditorWindow.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "core/YScopedLock.h"
#include "dialogs/YEditDialog.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YGraphEditor.h"
#include "gui/YWindowsModule.h"
#include "toolwindows/YPresetBar.h"

#include <cmath>

namespace
{
constexpr int32_t NormalCaption = 2;
constexpr uint8_t ShowHelpOnly = 0x08;
constexpr int32_t PercentStep = 20;
constexpr int32_t GraphSize = 400;

int32_t Percent(double fraction) { return int32_t(std::lround(100.0 * fraction)); }

// Null when there is no opener or the opener has no module; the window's control is then
// constructed with a null parent.
YControl* DesktopOf(YControl* opener)
{
    return opener && opener->GetModule() ? opener->GetModule()->GetDesktopControl() : nullptr;
}
} // namespace

YEnvelopeEditorWindow::YEnvelopeEditorWindow(YControl* opener, const YString& identifier, const YString& caption,
                                             YEnvelope& envelope_)
    : YControl(DesktopOf(opener), identifier), envelope(envelope_)
{
    if (YEditDialog::CanOpenWindow(opener))
        CreateWindow(opener, caption, false, YPoint{0, 0}, 0, 0, false);
    else
        SetCaption(caption);
    scaleX.SetPercentRange(Percent(envelope.MinX), Percent(envelope.MaxX), PercentStep);
    scaleY.SetPercentRange(Percent(envelope.MinY), Percent(envelope.MaxY), PercentStep);
    // Only prepared here: CreateContents adds just the envelope graph to the editor, and
    // GetPositionGraph hands this one out.
    positionGraph.SetAlphaFactor(0.5f);
    // Not owned, so the layer never deletes the caller's envelope. It must be set before
    // CreateContents adds the layer to the editor.
    envelopeGraph.SetEnvelope(&envelope, false);
    CreateContents();
}

YEnvelopeEditorWindow::~YEnvelopeEditorWindow() = default;

void YEnvelopeEditorWindow::CreateContents()
{
    SetFlag(Flag::SaveSubControlState, false);
    SetCaptionType(NormalCaption);
    SetDisplayFlags(ShowHelpOnly);
    backup.CopyFrom(envelope);
    editor = new YGraphEditor(this, YString("EnvelopeEditorGraph"));
    editor->SetHelp(YString("<name>Graph editor</name> lets you edit the envelope graph."));
    editor->AddGraph(&envelopeGraph, true);
    editor->SetMinClientSize(GraphSize, GraphSize);
    editor->ScaleX = &scaleX;
    editor->ScaleY = &scaleY;
    SetClientLayoutControl(editor);
    // One subscription repaints the graph and tells the opener.
    envelope.ChangeEvent.SubscribeUnique(this, &YEnvelopeEditorWindow::OnEnvelopeChanged);

    // Ok (result 1) keeps the edits as they are; Cancel (result 2) restores.
    YButton* cancel = AddOkCancelButtons(*this, YDefaultChoice::Ok);
    cancel->OnClick.Subscribe(this, &YEnvelopeEditorWindow::OnCancel);

    SetEnvelopePresetTarget(presets, envelopeGraph, this);
    CreatePresetBar(presets, *this, 1, false, false, true);
    CreateClipboardButtons(presets, *this);
}

void YEnvelopeEditorWindow::OnEnvelopeChanged(YEnvelopeEventArgs&)
{
    editor->Invalidate();
    ExecuteOnChange();
}

void YEnvelopeEditorWindow::OnCancel(YControlPointArgs&) { Restore(); }

void YEnvelopeEditorWindow::Restore()
{
    {
        YScopedLock held(envelope.GetLock(), true, true);
        envelope.CopyFrom(backup);
        envelope.UpdatePoints();
        envelope.AdvanceChangeCounter();
    }
    // Called directly rather than through the envelope's change event, and after the lock is
    // released, so an OnChange handler may take the envelope's lock itself.
    editor->Invalidate();
    ExecuteOnChange();
}
