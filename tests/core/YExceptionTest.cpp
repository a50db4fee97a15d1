/*
 * Checks that an exception keeps its context, message and code from the throw to the catch and
 * through copying, and that each tested code keeps its number.
 */
#include "core/YException.h"

#include <gtest/gtest.h>

#include <string>

TEST(YException, ThrownByValueCarriesMessageAndCode)
{
    try
    {
        throw YException(YString(), "Could not read the required data from stream.", YErrorStream);
    }
    catch (const YException& error)
    {
        EXPECT_TRUE(error.GetContext().IsEmpty());
        EXPECT_TRUE(error.GetMessage() == "Could not read the required data from stream.");
        EXPECT_EQ(error.GetCode(), 256);
        return;
    }
    FAIL() << "not caught as YException";
}

TEST(YException, MessageOnlyFormDefaultsToGeneralCode)
{
    const YException error("Index out of range.");
    EXPECT_EQ(error.GetCode(), YErrorGeneral);
    EXPECT_TRUE(error.GetMessage() == "Index out of range.");
}

TEST(YException, CopyKeepsTextsAndOutlivesNothing)
{
    const std::string longMessage(100, 'm'); // a message long enough for a shared block
    // A heap object lets the test choose which dies first, the source or a copy, and both orders
    // are tried.
    auto* original = new YException("YModule::Initialize", longMessage.c_str(), YErrorOpen);
    {
        const YException copy(*original);
        EXPECT_EQ(copy.GetCode(), 257);
        EXPECT_TRUE(copy.GetContext() == "YModule::Initialize");
        EXPECT_EQ(copy.GetMessage().ToUtf8(), longMessage);
    }
    EXPECT_EQ(original->GetMessage().ToUtf8(), longMessage); // destroying the copy left it intact
    // Taken while the source is alive but read after the delete, so the copy must keep its text
    // without the source object.
    const YException second(*original);
    delete original;
    EXPECT_EQ(second.GetMessage().ToUtf8(), longMessage);
    EXPECT_EQ(second.GetCode(), 257);
}

TEST(YException, CodeTableValues)
{
    // The numbers are spelled out because other tests compare GetCode() with literals such as 0,
    // 256 and 257, so renumbering a code breaks them too.
    const std::pair<YExceptionCode, int32_t> codes[] = {
        {YErrorGeneral, 0},   {YErrorNotImplemented, 1}, {YErrorInvalidArgument, 2}, {YErrorStream, 256},
        {YErrorOpen, 257},    {YErrorNotInitialized, 258}, {YErrorNetwork, 512},      {YErrorGraphics, 768}};
    for (const auto& [code, value] : codes)
        EXPECT_EQ(static_cast<int32_t>(code), value);
}
