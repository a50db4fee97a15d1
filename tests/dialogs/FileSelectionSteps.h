#pragma once

#include "controls/YFileListItem.h"
#include "core/YEventDispatcher.h"
#include "dialogs/YFileList.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YFileSelector.h"
#include "gui/YControl.h"

#include <gtest/gtest.h>

#include <stdexcept>

// What the user does in a file selection window that a modal script shows.

// The window shown, as the file selection window the step expects.
inline YFileSelectionWindow& AsFileWindow(YControl& shown)
{
    auto* window = dynamic_cast<YFileSelectionWindow*>(&shown);
    if (!window)
        throw std::runtime_error("the file selection window is not the one shown");
    return *window;
}

// A click on the list's entry as the list reports it: selected, then clicked.
inline void ClickFile(YFileSelectionWindow& window, const char* name)
{
    YFileList& list = window.GetSelector().GetList();
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        if (list.GetFileItem(i)->GetFileName().ToUtf8() == name)
        {
            list.SetSelection(i, true);
            YControlPointArgs click;
            click.Control = &list;
            list.OnClick.ExecuteImmediately(click);
            GlobalEventDispatcher().ExecutePendingEvents();
            return;
        }
    FAIL() << name << " is not listed";
}
