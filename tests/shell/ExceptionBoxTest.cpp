// An exception that escapes an event handler is shown in the exception box, and the
// program goes on: the event counts as not handled.

#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/QvApplication.h"
#include "support/QtTestApp.h"
#include "support/TestServices.h"

TEST(ExceptionBox, AnExceptionInAnEventHandlerReachesTheExceptionBox)
{
    QtTestApp();
    auto& boxes = qvtest::Services().boxes;
    boxes.Answer(plat::BoxResult::Ok);
    EXPECT_FALSE(QvApplication::Guarded([]() -> bool { throw std::runtime_error("vector::at"); }));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "vector::at");
    EXPECT_EQ(boxes.Seen()[0].icon, plat::BoxIcon::Error);
    // A handler that does not throw is delivered as it is.
    EXPECT_TRUE(QvApplication::Guarded([] { return true; }));
    EXPECT_EQ(boxes.Seen().size(), 1u);
}
