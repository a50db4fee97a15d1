#include "WindowLifeFixture.h"

#include "gui/YControlMover.h"
#include "gui/YLayout.h"

#include <gtest/gtest.h>

using Flag = YControl::Flag;

namespace
{
// A shown window W with a panel whose layout holds a, b and c, and a client-layout
// control of W.
class ControlMover : public WindowLifeTest
{
protected:
    ControlMover()
    {
        window = MakeWindow(nullptr, YString("W"));
        panel = new YControl(window.get(), YString("panel"));
        layout = &YLayout::Create<YLayout>(*panel);
        for (const char* name : {"a", "b", "c"})
        {
            auto* child = new YControl(panel, YString(name));
            child->SetSize(60, 40);
            layout->Append(*child);
        }
        b = panel->GetChild(1);
        b->SetCaption(YString("Page B"), 1);
        b->SetControlType(7);
        client = new YControl(window.get(), YString("client"));
        window->SetClientLayoutControl(client);
        window->ShowWindow();
    }

    std::vector<std::string> LayoutOrder() const
    {
        std::vector<std::string> names;
        for (const YControl* child : layout->GetChildren())
            names.push_back(child->GetIdentifier().ToUtf8());
        return names;
    }

    std::unique_ptr<YControl> window;
    YControl* panel = nullptr;
    YLayout* layout = nullptr;
    YControl* b = nullptr;
    YControl* client = nullptr;
};
} // namespace

// Taken out, the control is a shown window of its own owned by W, titled with its caption;
// put back, it is in its panel again at its index in the layout, with its caption and
// control types and its visibility.
TEST_F(ControlMover, TakesAControlOutAndPutsItBackAtItsLayoutIndex)
{
    b->SetFlag(Flag::Visible, false);
    {
        YControlMover mover(*b, window.get(), YString());
        EXPECT_EQ(mover.GetControl(), b);
        EXPECT_TRUE(b->IsWindowControl());
        EXPECT_EQ(b->GetParent(), nullptr);
        EXPECT_TRUE(b->IsWindowShown());
        EXPECT_EQ(b->GetOwnerWindow(), window.get());
        EXPECT_EQ(b->GetCaption().ToUtf8(), "Page B");
        EXPECT_TRUE(b->HasFlag(Flag::HelpRoot));
        EXPECT_EQ(LayoutOrder(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(panel->GetChildCount(), 2);
    }
    EXPECT_EQ(b->GetParent(), panel);
    EXPECT_EQ(b->GetWindowControl(), window.get());
    EXPECT_FALSE(b->HasFlag(Flag::HasNativeWindow));
    EXPECT_FALSE(IsListed(*b));
    EXPECT_TRUE(window->GetOwnedWindows().IsEmpty());
    EXPECT_EQ(LayoutOrder(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->GetOwnerLayout(), layout);
    EXPECT_EQ(b->GetCaptionType(), 1);
    EXPECT_EQ(b->GetControlType(), 7);
    EXPECT_FALSE(b->IsVisible()) << "its former visibility";
}

// The client-layout control leaves its role while it is out and takes it up again.
TEST_F(ControlMover, AClientLayoutControlGetsItsRoleBack)
{
    YControlMover mover(*client, nullptr, YString("Client"));
    EXPECT_EQ(window->GetClientLayoutControl(), nullptr);
    EXPECT_FALSE(client->HasFlag(Flag::ClientLayout));
    EXPECT_EQ(client->GetCaption().ToUtf8(), "Client");
    EXPECT_EQ(client->GetOwnerWindow(), nullptr);
    mover.PutBack();
    EXPECT_EQ(mover.GetControl(), nullptr);
    EXPECT_EQ(window->GetClientLayoutControl(), client);
    EXPECT_TRUE(client->HasFlag(Flag::ClientLayout));
    EXPECT_EQ(client->GetParent(), window.get());
}

// The window's rectangle when the control was put back is where the same mover's next
// take-out shows it.
TEST_F(ControlMover, TheNextTakeOutRestoresTheSavedRectangle)
{
    YControlMover mover;
    EXPECT_FALSE(mover.HasSavedRect());
    mover.TakeOut(*b, window.get(), YString());
    b->SetPosition(250, 120);
    b->Resize(330, 210);
    const YRect expected{250, 120, 250 + b->GetWidth() - 1, 120 + b->GetHeight() - 1};
    mover.PutBack();
    ASSERT_TRUE(mover.HasSavedRect());
    EXPECT_EQ(mover.GetSavedRect(), expected);

    // Back in its panel, the control gets the place of its cell.
    b->SetPosition(5, 5);
    b->SetSize(60, 40);

    mover.TakeOut(*b, window.get(), YString());
    EXPECT_EQ(b->GetX(), 250);
    EXPECT_EQ(b->GetY(), 120);
    EXPECT_EQ(b->GetWidth(), expected.GetWidth());
    EXPECT_EQ(b->GetHeight(), expected.GetHeight());
    YNativeRect shown;
    layer.GetWindowRect(HandleOf(*b), shown);
    EXPECT_EQ(shown.left, 250);
    EXPECT_EQ(shown.top, 120);
}
