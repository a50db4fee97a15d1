#include "dialogs/YNoteEntryPlacement.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "controls/YNoteToTimeControl.h"
#include "controls/YPianoKeyboard.h"
#include "controls/YValueControl.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YEditDialogEntry.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "params/YModulatorValues.h"
#include "params/YNamedValue.h"
#include "params/YUnitValues.h"
#include "platform/YWindowMessages.h"

#include "dialogs/ModalScriptFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// The owner window holds one value control; the control's text entry opens the value text
// dialog with the value's note entry.
struct NoteEntryPlacement : ModalScriptFixture
{
    void SetUp() override
    {
        ModalScriptFixture::SetUp();
        YLayout::Create<YSideLayout>(*owner, int32_t(YSideLayout::Top));
    }

    // Opens the text entry of a value control over the value; its dialog, or none.
    YEditDialog* OpenEntry(YValueObject& value)
    {
        control = new YValueControl(owner, YString("Value"), &value, false);
        control->SetMinClientSize(40, 20);
        owner->GetLayouts()[0]->Append(*control);
        owner->UpdateLayout();
        control->EditValueAsText(false);
        auto* entry = dynamic_cast<YEditDialogEntry*>(control->GetTextEntry());
        return entry ? entry->GetDialog() : nullptr;
    }
    // The note entry in the dialog's spacer; none when there is none.
    static YControl* NoteEntryOf(const YEditDialog& dialog)
    {
        for (YControl* child : dialog.GetSpacer()->GetChildren())
            if (child->GetIdentifier().ToUtf8() == "NoteToFrequency")
                return child;
        return nullptr;
    }
    void Confirm(YEditDialog& dialog)
    {
        dialog.GetOkButton()->Click(0, 0);
        RunPosted();
    }

    YValueControl* control = nullptr; // the owner's
};

template <class Entry>
bool Is(const YControl* control)
{
    return dynamic_cast<const Entry*>(control) != nullptr;
}
} // namespace

// Each kind of value gets its entry in the spacer; what is typed into the dialog and
// confirmed with Ok becomes the value.
TEST_F(NoteEntryPlacement, FrequencyValuesGetTheKeyboardAndTakeKilohertz)
{
    YQuarticFrequencyValue cutoff{YValueRef<double>(1000.0), 20.0, 20000.0};
    YEditDialog* dialog = OpenEntry(cutoff);
    ASSERT_NE(dialog, nullptr);
    YControl* entry = NoteEntryOf(*dialog);
    ASSERT_TRUE(Is<YNoteToFrequencyControl>(entry));
    EXPECT_NE(static_cast<YNoteEntryControl*>(entry)->GetEdit(), nullptr);
    EXPECT_EQ(static_cast<YNoteEntryControl*>(entry)->GetEdit(), dialog->GetMainEdit());
    Type(u"1.5 kHz");
    EXPECT_EQ(dialog->GetMainEdit()->GetText().ToUtf8(), "1.5 kHz");
    Confirm(*dialog);
    EXPECT_NEAR(cutoff.GetValue(), 1500.0, 1e-9);
}

TEST_F(NoteEntryPlacement, TimeValuesGetTheSyncAndTap)
{
    YTimeValue release{YValueRef<double>(0.1), 0.001, 10.0};
    YEditDialog* dialog = OpenEntry(release);
    ASSERT_NE(dialog, nullptr);
    YControl* entry = NoteEntryOf(*dialog);
    ASSERT_TRUE(Is<YNoteToTimeControl>(entry));
    EXPECT_NE(static_cast<YNoteToTimeControl*>(entry)->GetSyncSelector(), nullptr);
    Type(u"250");
    Confirm(*dialog);
    EXPECT_NEAR(release.GetValue(), 0.25, 1e-12) << "typed in milliseconds";
}

TEST_F(NoteEntryPlacement, NoteValuesGetTheNoteKeyboardAndItsClickIsConfirmed)
{
    YMidiNoteValue note{YValueRef<int32_t>(60), 0, 127};
    YEditDialog* dialog = OpenEntry(note);
    ASSERT_NE(dialog, nullptr);
    auto* entry = dynamic_cast<YNoteToNumberControl*>(NoteEntryOf(*dialog));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPiano()->GetCurrentNote(), 60) << "the keyboard starts at the value";
    Type(u"72");
    Confirm(*dialog);
    EXPECT_EQ(note.GetValue(), 72);
}

// A plain value and a frequency range wholly outside the audible band get no entry.
TEST_F(NoteEntryPlacement, OtherValuesGetNone)
{
    YValueParameter gain{YValueRef<double>(0.5), 0.0, 1.0};
    YEditDialog* dialog = OpenEntry(gain);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(NoteEntryOf(*dialog), nullptr);
    EXPECT_EQ(dialog->GetSpacer()->GetChildCount(), 0);
    YQuarticFrequencyValue infrasound{YValueRef<double>(1.0), 0.01, 10.0};
    YEditDialog* low = OpenEntry(infrasound);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(NoteEntryOf(*low), nullptr);
}
