#include "dialogs/YEditDialog.h"

#include "core/YCharFilter.h"
#include "core/YDialogHook.h"
#include "data/YModule.h"

namespace
{
std::unique_ptr<YValueTextEntry> MakeEditDialog(const YValueTextRequest& request)
{
    return std::make_unique<YEditDialog>(request);
}

void InstallValueTextEntry() { YValueTextEntry::SetMaker(&MakeEditDialog); }
void RemoveValueTextEntry() { YValueTextEntry::SetMaker(nullptr); }
const YModulePart valueTextEntryPart(&InstallValueTextEntry, &RemoveValueTextEntry);
} // namespace

void ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text)
{
    YDialogHook::ShowEditDialogMultiLine(owner, title, text);
}

void YEditDialog::ShowModeless()
{
    YString entered = request.Text;
    YString info;
    if (!YDialogHook::EditDialogWithInfo(request.Owner, request.Title, entered, YString(), info))
        return;
    YValueTextArgs confirmed;
    for (int32_t i = 0; i < entered.GetLength(); ++i)
        if (!request.Filter || request.Filter->Accept(entered[i]))
            confirmed.Text += entered[i];
    OnOk.ExecuteImmediately(confirmed);
}
