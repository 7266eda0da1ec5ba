// Every word and character of an article reaches the layout: real-looking articles in both
// languages (bold, italic, links, lists, character references, French punctuation with its
// no-break spaces) laid out at the app's width and at narrow ones, their text pieces read back
// in order and compared with the words a reader should see.
#include "app/content.h"
#include "layout_helpers.h"
#include "tovik/text_styles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillet {
namespace {

using testing::htmlOptions;
using testing::Laid;
using testing::layOut;

// An article and the words it shows, list markers included, separated by spaces.
struct Article {
    const char* name;
    const char* html;
    const char* shown;
};

// "\u00A0" is the no-break space that French sets before ; : ! ? and inside « ».
const Article articles[] = {
    {"French day with lists and a link",
     "<h3>Partager le pain</h3><p>Le <b>Carême</b> dure quarante jours, du mercredi des Cendres "
     "à <i>Pâques</i>. «\u00A0Jeûner, c’est faire de la place\u00A0», disait-on\u00A0; "
     "aujourd’hui, beaucoup donnent ce qu’ils n’achètent pas.</p>"
     "<ul><li>un repas par semaine\u00A0;</li><li>un trajet à pied plutôt qu’en voiture\u00A0;</li>"
     "<li>une heure pour un voisin seul.</li></ul>"
     "<p>Pour en savoir plus\u00A0: <a href=\"https://example.org/careme\">notre page</a>. "
     "Merci\u00A0!</p>",
     "Partager le pain Le Carême dure quarante jours, du mercredi des Cendres à Pâques. "
     "«\u00A0Jeûner, c’est faire de la place\u00A0», disait-on\u00A0; aujourd’hui, beaucoup "
     "donnent ce qu’ils n’achètent pas. \u25CF un repas par semaine\u00A0; \u25CF un trajet à pied "
     "plutôt qu’en voiture\u00A0; \u25CF une heure pour un voisin seul. Pour en savoir "
     "plus\u00A0: notre page. Merci\u00A0!"},
    {"French with references and formats side by side",
     "<p>Saint <b>Pierre</b>, le roc&#160;; l&#8217;&#233;glise de <i>Rome</i>&#8230; "
     "Qui dit &quot;carême&quot; dit &#171;partage&#187;&#8239;? "
     "Les chiffres&#160;: 40&#160;jours, 6&#160;dimanches &amp; 1&#160;fête.</p>"
     "<p><b>Gras</b><i>italique</i> collés, puis <a href=\"https://example.org\">un "
     "lien</a><b>,</b> une virgule en gras.</p>",
     "Saint Pierre, le roc\u00A0; l’église de Rome… Qui dit \"carême\" dit "
     "«partage»\u202F? Les chiffres\u00A0: 40\u00A0jours, 6\u00A0dimanches & 1\u00A0fête. "
     "Grasitalique collés, puis un lien, une virgule en gras."},
    {"English day with an ordered list",
     "<h3>Forty days</h3><p>Lent runs from <b>Ash Wednesday</b> to <i>Easter Sunday</i>: forty "
     "days, not counting the six Sundays. It recalls the forty days spent in the desert "
     "(Matthew&#160;4:1&#8211;11).</p><ol><li>Pray: ten quiet minutes each morning.</li>"
     "<li>Fast: give up one thing you would miss.</li><li>Give: set aside what you saved, and "
     "<a href=\"https://example.org/give\">give it here</a>.</li></ol>"
     "<p>Questions? Write to <a href=\"mailto:hello@example.org\">hello@example.org</a> &amp; "
     "we&#8217;ll answer 1 &lt; 2 days later.</p>",
     "Forty days Lent runs from Ash Wednesday to Easter Sunday: forty days, not counting the "
     "six Sundays. It recalls the forty days spent in the desert (Matthew\u00A04:1–11). 1. Pray: "
     "ten quiet minutes each morning. 2. Fast: give up one thing you would miss. 3. Give: set "
     "aside what you saved, and give it here. Questions? Write to hello@example.org & we’ll "
     "answer 1 < 2 days later."},
    {"English with long words and hyphens",
     "<p>A well-known, twenty-four-hour, walk-in soup kitchen&#8212;open all year&#8212;serves "
     "<b>hot</b> meals. Its e-mail address is <i>kitchen@example.org</i>; its phone, "
     "555-0100.</p><p><b>Note</b>: <i>everyone</i> is welcome, no questions asked.</p>",
     "A well-known, twenty-four-hour, walk-in soup kitchen—open all year—serves hot meals. "
     "Its e-mail address is kitchen@example.org; its phone, 555-0100. Note: everyone is "
     "welcome, no questions asked."},
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the text pieces, read in order, first stop showing the words of `shown` (a word is
// what lies between ASCII spaces; pieces may put white space, or a line's end, between words
// but nothing else, and nothing inside a word); empty when they show every one.
std::string firstMissingWord(const Laid& laid, const std::string& shown) {
    std::string pieces;
    for (const BlockItem& item : laid.texts()) {
        pieces += item.text;
    }
    size_t at = 0, from = 0;
    while (true) {
        while (from < shown.size() && isSpace(shown[from])) {
            ++from;
        }
        while (at < pieces.size() && isSpace(pieces[at])) {
            ++at;
        }
        if (from == shown.size()) {
            return at == pieces.size() ? std::string()
                                       : "more after the last word: " + pieces.substr(at, 40);
        }
        size_t end = from;
        while (end < shown.size() && !isSpace(shown[end])) {
            ++end;
        }
        const std::string word = shown.substr(from, end - from);
        if (pieces.compare(at, word.size(), word) != 0) {
            return "\"" + word + "\" where the pieces show \"" + pieces.substr(at, 40) + "\"";
        }
        at += word.size();
        from = end;
    }
}

// Every piece lies inside the block's width, with the room a line may take past it.
void checkPlacement(const Laid& laid, double width, const std::string& where) {
    for (const BlockItem& item : laid.texts()) {
        EXPECT_GE(item.bounds.left, -0.01) << where << ": \"" << item.text << "\"";
        EXPECT_LE(item.bounds.right, width * fitTolerance + 0.01)
            << where << ": \"" << item.text << "\"";
    }
}

struct Way {
    const char* name;
    double width;
    bool sheet;
};

constexpr Way ways[] = {
    {"the app's sheet at 260", 260, true},
    {"plain at 300", 300, false},
    {"the app's sheet at 150", 150, true},
    {"plain at 120", 120, false},
};

TEST(ArticleTextKept, EveryWordAndCharacterReachesTheTextPieces) {
    const tovik::TextStyles sheet = tovik::loadTextStyles("platform/android/textstyles.txt",
                                                          platform::BaseDirectory::resources);
    ASSERT_FALSE(sheet.empty());
    for (const Way& way : ways) {
        for (const Article& article : articles) {
            const std::string where = std::string(article.name) + ", " + way.name;
            Options o = way.sheet ? app::articleLayoutOptions(article.html, way.width, &sheet)
                                  : htmlOptions(article.html, way.width);
            o.useHTMLSpacing = true;
            const Laid laid = layOut(o);
            EXPECT_EQ(firstMissingWord(laid, article.shown), "") << where;
            checkPlacement(laid, way.width, where);
        }
    }
}

} // namespace
} // namespace quillet
