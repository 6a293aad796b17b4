// A link inside the destination leads elsewhere: a member whose path runs through it must not
// be written where the link leads, while the destination itself may be reached through a link.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/archiver_support.h"
#include "tests/support/scratch.h"
#include "tests/win/archlib/standin_library.h"

namespace {

using archlib_test::StandInLibrary;

class LinkDestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = test_support::ScratchDir("archlib", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    archive_ = work_ + "\\a.tar";
    ASSERT_TRUE(archiver_test::WriteTar(archive_, {{"link/x.txt", "through the link"}, {"plain.txt", "plain"}}));
    outside_ = work_ + "\\outside";
    CreateDirectoryA(outside_.c_str(), nullptr);
  }
  std::string work_, archive_, outside_;
  StandInLibrary tar_{"TAR32.DLL", "Tar"};
};

TEST_F(LinkDestinationTest, NothingIsWrittenThroughALinkBelowTheDestination) {
  const std::string out = work_ + "\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  ASSERT_TRUE(test_support::MakeLink(out + "\\link", outside_)) << "a Linux link shows as a reparse point";
  EXPECT_NE(tar_.Run("xv --display-dialog=0 -f " + archive_ + " -o " + out + "\\"), 0);
  EXPECT_FALSE(test_support::IsFile(outside_ + "\\x.txt")) << "written where the link leads";
}

TEST_F(LinkDestinationTest, ADestinationReachedThroughALinkIsUsed) {
  ASSERT_TRUE(test_support::MakeLink(work_ + "\\via", outside_));
  EXPECT_EQ(tar_.Run("xv --display-dialog=0 -f " + archive_ + " -o " + work_ + "\\via\\"), 0);
  EXPECT_EQ("through the link", test_support::ReadFileBytes(outside_ + "\\link\\x.txt"));
  EXPECT_EQ("plain", test_support::ReadFileBytes(outside_ + "\\plain.txt"));
}

}  // namespace
