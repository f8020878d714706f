/*
 * Checks how the registry creates objects by identifier and how an empty ObjectRef behaves. A
 * recording automation plays the server, and its log shows which creations reached it.
 */
#include "cad/server_registry.hpp"

#include <gtest/gtest.h>

#include "spring/failure.hpp"
#include "tests/support/recording_automation.hpp"

namespace druckfeder {
namespace {

TEST(ServerRegistry, AnIdentifierWithoutServerFailsLikeAnUnregisteredProgId) {
  ServerRegistry registry;
  RecordingAutomation other;
  registry.add("Other.Application", [&] { return other.create("Other.Application"); });

  // The empty log proves that the registry did not fall back on the one server it has.
  EXPECT_THROW(registry.create("SolidEdge.Application"), Failure);
  EXPECT_TRUE(other.log().empty());
}

TEST(ServerRegistry, EachCreationAsksTheServerForAFreshObject) {
  ServerRegistry registry;
  RecordingAutomation server;
  registry.add("SolidEdge.Application", [&] { return server.create("SolidEdge.Application"); });

  ObjectRef first = registry.create("SolidEdge.Application");
  ObjectRef second = registry.create("SolidEdge.Application");

  // Two log entries and two live objects rule out a cached first object being handed out again.
  EXPECT_EQ(server.log(), (std::vector<std::string>{"create SolidEdge.Application",
                                                    "create SolidEdge.Application"}));
  EXPECT_EQ(server.alive().size(), 2U);
}

TEST(ServerRegistry, AServerThatGivesNoObjectFails) {
  ServerRegistry registry;
  // The server is found here, but its creator returns an empty handle, which must count as a
  // failure too.
  registry.add("SolidEdge.Application", [] { return ObjectRef(); });

  EXPECT_THROW(registry.create("SolidEdge.Application"), Failure);
}

TEST(ObjectRef, AnEmptyHandleFailsEveryOperationAndIsSkippedOnRelease) {
  ObjectRef empty;
  // Releasing nothing must not throw, unlike the operations below.
  empty.release();

  EXPECT_THROW(empty.invoke("Documents"), Failure);
  EXPECT_THROW(empty.setProperty("Visible", false), Failure);
  EXPECT_THROW(empty.call("Quit"), Failure);
  EXPECT_THROW(empty.duplicate(), Failure);
}

}  // namespace
}  // namespace druckfeder
