/*
 * Runs short pieces of markup through the HTML parser and checks the resulting tree against exact
 * expected values. The nesting cases are compared as compact JSON, since one string shows tags,
 * attributes, text and order together, while the attribute and text cases look into the parsed
 * elements directly. Further tests hold the byte reader against the string entry point, try the
 * tag name functions on their own, and build a chain of a million nested elements. The tables pin
 * down lenient behaviour, so a changed parser rule shows up as a named case.
 */
#include "quillet/html.h"
#include "quillet/html_json.h"
#include "quillet/html_tree_builder.h"

#include <gtest/gtest.h>

using namespace quillet::html;

// The tree in the compact JSON form, without the document node around it.
static std::string tree(const std::string& text) {
    // Cuts off the fixed head and the closing brace of the document node, so an empty text gives
    // "[]". The head includes an empty attribute map; if it ever differs, the check reports it but
    // the cut is still made at the same place.
    std::string json = toJson(parsestr(text));
    const std::string head = "{\"tag\":\"#document\",\"attr\":{},\"children\":";
    EXPECT_EQ(json.compare(0, head.size(), head), 0);
    return json.substr(head.size(), json.size() - head.size() - 1);
}

TEST(Html, TreesOfTheNestingRules) {
    struct Case {
        std::string html, json;
    };
    // In these cases an end tag also closes what is still open inside its element, and is dropped
    // when no such element is open. An inner list shields the outer item: the li within the ul
    // does not end the li around it. Comments and declarations count as tags without a name, so
    // they open a nameless element that holds what follows until an end tag without a name.
    const Case cases[] = {
        {"", "[]"},
        {"plain words", R"(["plain words"])"},
        {"<B>x</b>", R"([{"tag":"b","attr":{},"children":["x"]}])"},
        {"<b>x</i>y</b>", R"([{"tag":"b","attr":{},"children":["x","y"]}])"},
        {"<p>a<b>b</p>c",
         R"([{"tag":"p","attr":{},"children":["a",{"tag":"b","attr":{},"children":["b"]}]},"c"])"},
        {"<p>a<p>b",
         R"([{"tag":"p","attr":{},"children":["a"]},{"tag":"p","attr":{},"children":["b"]}])"},
        {"<p>a<div>b</div>",
         R"([{"tag":"p","attr":{},"children":["a"]},{"tag":"div","attr":{},"children":["b"]}])"},
        {"<p>a<em>b<del>c</del></em>",
         R"([{"tag":"p","attr":{},"children":["a",{"tag":"em","attr":{},"children":["b",)"
         R"({"tag":"del","attr":{},"children":["c"]}]}]}])"},
        {"<img src='x.png'>after",
         R"([{"tag":"img","attr":{"src":"x.png"},"children":[]},"after"])"},
        {"<br><br/>",
         R"([{"tag":"br","attr":{},"children":[]},{"tag":"br","attr":{},"children":[]}])"},
        {"<p/>x", R"([{"tag":"p","attr":{},"children":["x"]}])"},
        {"<ul><li>one<li>two</ul>",
         R"([{"tag":"ul","attr":{},"children":[{"tag":"li","attr":{},"children":["one"]},)"
         R"({"tag":"li","attr":{},"children":["two"]}]}])"},
        {"<li>a<ul><li>b</ul>",
         R"([{"tag":"li","attr":{},"children":["a",{"tag":"ul","attr":{},"children":[)"
         R"({"tag":"li","attr":{},"children":["b"]}]}]}])"},
        {"<table><tr><td>1<td>2<tr><td>3</table>",
         R"([{"tag":"table","attr":{},"children":[{"tag":"tr","attr":{},"children":[)"
         R"({"tag":"td","attr":{},"children":["1"]},{"tag":"td","attr":{},"children":["2"]}]},)"
         R"({"tag":"tr","attr":{},"children":[{"tag":"td","attr":{},"children":["3"]}]}]}])"},
        {"<dd>a<dd>b", // dd has no implied end
         R"([{"tag":"dd","attr":{},"children":["a",{"tag":"dd","attr":{},"children":["b"]}]}])"},
        {"<option>a<b>",
         R"([{"tag":"option","attr":{},"children":["a"]},{"tag":"b","attr":{},"children":[]}])"},
        {"<p>a</p>\n<p>b</p>",
         R"([{"tag":"p","attr":{},"children":["a"]},"\n",{"tag":"p","attr":{},"children":["b"]}])"},
        {"x<b", R"(["x",{"tag":"b","attr":{},"children":[]}])"},
        {"a < b", R"(["a < b"])"},
        {"a <b", R"(["a ",{"tag":"b","attr":{},"children":[]}])"},
        {"x<3 <", R"(["x<3 <"])"},
        {"<!-- note -->text", R"([{"tag":"#nameless","attr":{},"children":["text"]}])"},
        {"<!-- <b> -->x", R"([{"tag":"b","attr":{},"children":[" -->x"]}])"},
        {"<!DOCTYPE html><p>x</>y",
         R"([{"tag":"#nameless","attr":{},"children":[{"tag":"p","attr":{},"children":["x"]}]},"y"])"},
        {"< /p>z", R"(["< /p>z"])"},
        {"<? x ?>z", R"([{"tag":"#nameless","attr":{},"children":["z"]}])"},
        {"</p>stray</>", R"(["stray"])"},
        {"<b>a</ b >c", R"([{"tag":"b","attr":{},"children":["a"]},"c"])"},
        {"<div><span>x</div>y",
         R"([{"tag":"div","attr":{},"children":[{"tag":"span","attr":{},"children":["x"]}]},"y"])"},
    };
    for (const auto& c : cases) {
        // The markup goes into the message because all cases share this line and a failure does
        // not stop the loop.
        EXPECT_EQ(tree(c.html), c.json) << c.html;
    }
}

TEST(Html, AttributesKeepTheirCase) {
    struct Case {
        std::string tag;
        std::map<std::string, std::string> attr;
    };
    // A greater-than sign ends the tag even within quotes, which leaves the title with no closing
    // quote and so no attribute. A repeated name keeps its last value, and data-src is stored as
    // src.
    const Case cases[] = {
        {"<a HREF=\"http://x.org/?a=1&amp;b=2\">", {{"HREF", "http://x.org/?a=1&b=2"}}},
        {"<a title='x>y'>", {}},
        {"<img data-src=\"x\">", {{"src", "x"}}},
        {"<td width=50 class = 'w' >", {{"width", "50"}, {"class", "w"}}},
        {"<p align=center>", {{"align", "center"}}},
        {"<a href=x.html?a=1&amp;b=2>", {{"href", "x.html?a=1&b=2"}}},
        {"<p a= >", {}},
        {"<p class=\"a\" class='b'>", {{"class", "b"}}},
        {"<a title=\"it's\" alt='say \"hi\"'>", {{"title", "it's"}, {"alt", "say \"hi\""}}},
        {"<a title=\"\">", {{"title", ""}}},
        {"<a title=\"&eacute;&#233;&nbsp;\">", {{"title", "\xc3\xa9\xc3\xa9\xc2\xa0"}}},
        {"<a title=\"unclosed>", {}},
    };
    for (const auto& c : cases) {
        Element doc = parsestr(c.tag);
        // Must be fatal, since the next line indexes the first child.
        ASSERT_EQ(doc.children.size(), 1u) << c.tag;
        EXPECT_EQ(asElement(doc.children[0])->attr, c.attr) << c.tag;
    }
    EXPECT_EQ(tagAttributes("</a href='x'>").size(), 1u); // the builder gives end tags none
    // The temporary tree lives until the end of this statement, so the pointer into it is good
    // here; kept in a variable it would dangle.
    EXPECT_TRUE(asElement(parsestr("<b>x</b title='t'>").children[0])->attr.empty());
}

TEST(Html, TextReferencesDecodedByTheParser) {
    struct Case {
        std::string in, out;
    };
    // Names are case-sensitive and anything that is not a complete known reference stays as
    // written, as does a byte that is not valid UTF-8. Number 8239 is U+202F, which becomes the
    // three bytes e2 80 af.
    const Case cases[] = {
        {"Bread &amp; wine &lt;3&gt;", "Bread & wine <3>"},
        {"&nbsp;", "\xc2\xa0"},
        {"&quot;q&quot;", "\"q\""},
        {"&#65;&#233;&#8239;", "A\xc3\xa9\xe2\x80\xaf"},
        {"&eacute; &#x41; &apos;", "\xc3\xa9 A '"},
        {"&AMP; &#amp; &bogus; &#x; &#xG1;", "&AMP; &#amp; &bogus; &#x; &#xG1;"},
        {"\xc3\xa9t\xc3\xa9 \xff", "\xc3\xa9t\xc3\xa9 \xff"},
    };
    for (const auto& c : cases) {
        Element doc = parsestr(c.in);
        ASSERT_EQ(doc.children.size(), 1u) << c.in;
        EXPECT_EQ(*asText(doc.children[0]), c.out) << c.in;
    }
}

TEST(Html, TextRunsAroundDroppedTagsStayApart) {
    // The stray end tag leaves no node, yet it ends the text run before it, so the parser must not
    // join "a" and "b" into one child.
    Element doc = parsestr("a</i>b");
    ASSERT_EQ(doc.children.size(), 2u);
    EXPECT_EQ(*asText(doc.children[0]), "a");
    EXPECT_EQ(*asText(doc.children[1]), "b");
    EXPECT_EQ(doc.tag, "#document");
    EXPECT_TRUE(doc.attr.empty());
}

TEST(Html, ParseReadsFromAByteReader) {
    const std::string text = "<ul><li>one<li>t&amp;wo</ul>\xc3\xa9";
    size_t at = 0;
    // Hands out one byte per call and nothing at the end, however often it is asked again.
    Element doc = parse([&]() -> std::optional<unsigned char> {
        if (at == text.size()) {
            return std::nullopt;
        }
        return (unsigned char)text[at++];
    });
    EXPECT_EQ(toJson(doc), toJson(parsestr(text)));
    EXPECT_EQ(at, text.size());
}

TEST(Html, NamelessTagsNameNoElement) {
    EXPECT_EQ(startTagName("<!-- x -->"), namelessTag);
    EXPECT_EQ(endTagName("</>"), namelessTag);
    // The name functions skip blanks after the opening sign, although the parser itself takes a
    // sign followed by a blank as plain text.
    EXPECT_EQ(startTagName("<  H1 class='x'>"), "h1");
    EXPECT_EQ(endTagName("< / TD >"), "td");
    // Element names are letters and digits only, and style sheet lines starting with "#" are
    // comments, so the placeholder can match neither.
    EXPECT_EQ(std::string(namelessTag)[0], '#');
}

TEST(Html, MillionUnclosedTagsParseAndFreeWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) {
        text += "<b>";
    }
    text += "deep";
    {
        // The inner scope frees this tree before the next one is parsed, so a destructor that
        // recursed would overflow the stack here.
        Element doc = parsestr(text);
        const Element* at = &doc;
        int depth = 0;
        while (!at->children.empty() && asElement(at->children[0])) {
            at = asElement(at->children[0]);
            ++depth;
        }
        EXPECT_EQ(depth, 1000000);
        EXPECT_EQ(*asText(at->children[0]), "deep");
        // Every element has a single child, so no commas are added and the lengths simply add up:
        // 35 for each b, 43 for the document node and 6 for the quoted text, 35000049 in all.
        EXPECT_EQ(toJson(doc).size(),
                  1000000 * std::string(R"({"tag":"b","attr":{},"children":[]})").size() +
                      std::string(R"({"tag":"#document","attr":{},"children":[]})").size() +
                      std::string(R"("deep")").size());
    }
    // Two end tags close the innermost elements, the other two match nothing open, and the rest is
    // closed by the end of the text.
    text += "</b></b></p></i>";
    EXPECT_EQ(parsestr(text).children.size(), 1u);
}
