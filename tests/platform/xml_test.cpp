/*
 * Parses short documents and checks the resulting node tree: names, child order, lookup by name,
 * and text that is absent when blank. Malformed input must give no tree and an error in the log.
 */
#include "platform/log.h"
#include "platform/xml.h"

#include <gtest/gtest.h>

TEST(Xml, NodeViewResolvesReferencesAndKeepsOrder) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<calendar>
  <advent>
    <note>first</note>
    <article>
      <heading>  Fish &amp; loaves &lt;3 &#233;t&#xE9;  </heading>
      <photo></photo>
      <photocaption>   </photocaption>
      <heading>second heading</heading>
      <twitter><![CDATA[a <b> c]]></twitter>
    </article>
    <article><week>2</week></article>
  </advent>
</calendar>)";
    auto root = platform::parseXml(text);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "calendar");
    EXPECT_FALSE(root->value) << "only white space between the children";
    const platform::XmlNode* advent = root->child("advent");
    ASSERT_TRUE(advent);
    ASSERT_EQ(advent->children.size(), 3u);
    EXPECT_EQ(advent->children[0].name, "note");
    EXPECT_EQ(advent->children[1].name, "article");
    EXPECT_EQ(advent->children[2].child("week")->value, "2");

    const platform::XmlNode& day = advent->children[1];
    ASSERT_EQ(day.children.size(), 5u);
    // Two headings exist, and child() returns the first. Its outer spaces are kept, and &#233; and
    // &#xE9; are the same character (0xE9 is 233), two bytes in UTF-8.
    EXPECT_EQ(day.child("heading")->value, "  Fish & loaves <3 \xC3\xA9t\xC3\xA9  ");
    EXPECT_FALSE(day.child("photo")->value);
    EXPECT_FALSE(day.child("photocaption")->value);
    EXPECT_EQ(day.children[3].value, "second heading");
    EXPECT_EQ(day.child("twitter")->value, "a <b> c");
    // A name that is not found gives a null pointer, so the lookups above dereference only
    // elements the text contains.
    EXPECT_EQ(day.child("missing"), nullptr);
}

TEST(Xml, TextAroundChildElementsIsTheElementsOwnText) {
    auto root = platform::parseXml("<p>one <b>two</b> three</p>");
    ASSERT_TRUE(root);
    // The pieces "one " and " three" are joined as they stand, hence two spaces.
    EXPECT_EQ(root->value, "one  three");
    EXPECT_EQ(root->children.at(0).value, "two");
}

TEST(Xml, MalformedDocumentIsLoggedAndAbsent) {
    platform::setLogEcho(false);
    platform::LogCapture capture;
    EXPECT_FALSE(platform::parseXml("<a><b></a>"));
    EXPECT_FALSE(platform::parseXml(""));
    // Either failed parse would satisfy this check.
    EXPECT_TRUE(capture.contains("ERROR: parseXml:"));
    platform::setLogEcho(true);
}
