#pragma once

#include "VST3TestPlugin.h"
#include "gui/RecordingEditorWindow.h"

using EditorTestPlugin = WithTestEditor<VST3RecordingPlugin>;
