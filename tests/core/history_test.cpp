#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history.h"
#include "memory_config_store.h"

namespace {

std::vector<std::string> Entries(const HistoryList& list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.Count(); ++i) out.push_back(list.At(i));
  return out;
}

TEST(HistoryList, NewestFirstWithoutCaseInsensitiveDuplicates) {
  HistoryList h;
  h.Add("C:\\Work");
  h.Add("D:\\");
  h.Add("c:\\WORK");
  EXPECT_EQ((std::vector<std::string>{"c:\\WORK", "D:\\"}), Entries(h));
}

TEST(HistoryList, OnlyAsciiLettersFoldCase) {
  // "ａ" and "Ａ" (full-width) differ; so do two names whose bytes differ only past a lead byte.
  HistoryList h;
  h.Add("ａ");
  h.Add("Ａ");
  h.Add("\x83\x61");  // "ャ"
  h.Add("\x83\x41");  // "ア": its trail byte is the letter A, but it is no letter here
  EXPECT_EQ(4u, h.Count());
}

TEST(HistoryList, KeepsTheNewest36) {
  HistoryList h;
  for (int i = 0; i < 40; ++i) h.Add("entry" + std::to_string(i));
  ASSERT_EQ(36u, h.Count());
  EXPECT_EQ("entry39", h.At(0));
  EXPECT_EQ("entry4", h.At(35));
  h.Add("ENTRY4");  // an equal entry moves to the front without dropping another
  EXPECT_EQ(36u, h.Count());
  EXPECT_EQ("ENTRY4", h.At(0));
  EXPECT_EQ("entry5", h.At(35));
}

TEST(HistoryList, TextIsCutTo4096BytesOnACharacterBoundary) {
  HistoryList h;
  h.Add(std::string(5000, 'a'));
  EXPECT_EQ(4096u, h.At(0).size());
  std::string kanji = "x";
  while (kanji.size() < 5000) kanji += "表";
  h.Add(kanji);
  EXPECT_EQ(4095u, h.At(0).size());
  h.Add(std::string("one\0two", 7));
  h.Add("first\r\nsecond");
  EXPECT_EQ("first", h.At(0));
  EXPECT_EQ("one", h.At(1));
}

TEST(HistoryFile, OldestFirstWithCrLfAndReadBackIntoTheSameList) {
  MemoryConfigStore store;
  HistoryList h("config\\PathHist.ini");
  h.Add("C:\\old");
  h.Add("D:\\ソフト");
  h.Add("");
  h.Add("E:\\new");
  ASSERT_TRUE(h.Save(store));
  EXPECT_EQ("C:\\old\r\nD:\\ソフト\r\n\r\nE:\\new\r\n", store.files["config\\PathHist.ini"]);
  HistoryList back("config\\PathHist.ini");
  back.Add("stale");
  ASSERT_TRUE(back.Load(store));
  EXPECT_EQ(Entries(h), Entries(back));
}

TEST(HistoryFile, ReadingAppliesTheAddRule) {
  HistoryList h;
  std::string file;
  for (int i = 0; i < 50; ++i) file += "line" + std::to_string(i % 45) + "\r\n";
  file += "LINE3\n" + std::string(6000, 'z');  // LF alone, and a long last line without an end
  h.ParseFile(file);
  ASSERT_EQ(36u, h.Count());
  EXPECT_EQ(std::string(4096, 'z'), h.At(0));
  EXPECT_EQ("LINE3", h.At(1));
  EXPECT_EQ("line4", h.At(2));
}

TEST(HistoryFile, UnreadableFileLeavesTheListAndFailuresAreReported) {
  MemoryConfigStore store;
  HistoryList h("missing");
  h.Add("kept");
  EXPECT_FALSE(h.Load(store));
  EXPECT_EQ(1u, h.Count());
  store.unwritable.insert("missing");
  EXPECT_FALSE(h.Save(store));
}

}  // namespace
