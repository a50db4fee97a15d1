#pragma once

class YControlFactory;

// The value types of GUI descriptions ("type" of a value control's "value" and "maxvalue"
// elements): sixteen numeric names ("int" and "int32" are one type) and fourteen
// enumerated ones. Each creator makes its value class with the type's range, value and
// default, then lets the value read the element. The process's registry gets them from
// the registration installed for the layers above the GUI layer
// (YControlFactory::InstallRegistration), which calls Register.
struct YValueTypes
{
    static constexpr int Count = 30;
    // Registers every type not registered yet, so that it may run more than once.
    static void Register(YControlFactory& factory);
};
