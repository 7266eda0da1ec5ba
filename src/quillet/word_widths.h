// Widths of texts in one font and size added up from their words' widths, each word measured
// once in each of its places (alone, after a space, before one, between two) and kept in the
// layout cache database; used only for fonts whose tables show that the words on either side
// of a space are shaped apart.
#pragma once

#include "quillet/engine_support.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillet {

class WordWidths {
  public:
    WordWidths(std::string font, double size);
    // The width of `text` from its words' widths; nothing when a word is not known where it
    // stands (nor can be worked out there from another place), or the text holds characters
    // that are not set plainly or white space other than the space.
    std::optional<double> compose(std::string_view text);
    // The width of `text`: composed, after measuring the words not known yet where they stand;
    // measured whole when it cannot be composed.
    double width(std::string_view text);
    // Learns the widths the words of `text` (a run of text in the font and size, words cut at
    // spaces) have at a line's start and between two spaces, for those not known there yet, from
    // the pen positions of one line showing them all; true when it shaped that line.
    bool learnWords(std::string_view text);
    // Writes the widths to the database when it has learned any since it last did.
    void save();

  private:
    // A word's width alone (0), after a space (1), before one (2), between two (3): the width of
    // the word with those spaces, as measured.
    struct Word {
        std::array<double, 4> width{};
        uint8_t known = 0;
        bool plain = false;
        bool queued = false; // among the words a line is being made of to learn them
        // Learned from a shaped line in which its last glyph was its last character's own.
        bool endsOnItsGlyph = false;
    };
    bool isPlain(std::string_view word);
    // The word's width at `context` from its width at another place, when the space kerns the
    // same with its edge glyphs there and alone (no substitution can change those glyphs).
    std::optional<double> derived(const Word& word, std::string_view text, int context);
    bool edgeKernsAlone(std::string_view character);
    bool showsItsGlyphBeforeSpace(std::string_view character);
    bool plainCharacter(char32_t c);
    // Whether the character may show the space's glyph, so that the words of a shaped line
    // cannot be told apart by it.
    bool showsAsSpace(char32_t c);
    bool learnFromLine();
    // The composed width; with `learn` the words not known where they stand are measured there.
    std::optional<double> sum(std::string_view text, bool learn);
    void load();

    std::string font_;
    std::string storedAs_; // the font's name and versions in the database
    double size_;
    bool composes_ = false;
    bool learnsFromLines_ = false; // the words' widths can be read from pen positions
    unsigned spaceGlyph_ = 0;
    double space_ = 0, spacePair_ = 0; // the space's advance; what two spaces add to theirs
    // Words by their text: a table of slots, each a word's hash and place, over the words in
    // the order they came, so that a look-up mostly reads one slot and one word.
    class Table {
      public:
        Table();
        Word* find(std::string_view text);
        // For a text not in the table yet; the words found before may have moved.
        Word& add(std::string_view text);
        const std::vector<std::pair<std::string, Word>>& words() const { return words_; }

      private:
        struct Slot {
            uint64_t hash = 0;
            uint32_t place = 0; // 0 for an empty slot, else the word's index and 1
        };
        static uint64_t hashOf(std::string_view text);
        void grow();
        std::vector<Slot> slots_;
        std::vector<std::pair<std::string, Word>> words_;
    };
    Table words_;
    // The text last added up, and where each of its words starts with the sum before it; once
    // the word has been added up, where it ends and what it added.
    struct Checkpoint {
        size_t start = 0;
        double sum = 0;
        size_t end = std::string::npos;
        double added = 0;
    };
    std::string lastText_;
    std::vector<Checkpoint> checkpoints_;
    // A yes or no about each character, worked out when first asked.
    class CharacterFlags {
      public:
        template <class Work> bool get(char32_t c, Work work) {
            if (c < 128) {
                if (ascii_[c] == 0) {
                    ascii_[c] = work() ? 1 : -1;
                }
                return ascii_[c] > 0;
            }
            auto [it, isNew] = others_.try_emplace(c, false);
            if (isNew) {
                it->second = work();
            }
            return it->second;
        }

      private:
        std::array<int8_t, 128> ascii_{};
        std::unordered_map<char32_t, bool> others_;
    };
    CharacterFlags plain_, edgeAlone_, ownGlyphBeforeSpace_, spaceLike_;
    std::optional<std::vector<bool>> substitutable_; // glyphs that substitutions may change
    std::vector<std::string_view> batch_;            // the words of the line being learned from
    std::string line_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<size_t> spaces_; // where the space's glyphs are among them
    bool learned_ = false;       // since the last save
    bool stored_ = true;         // read and written (EngineOptions::storeWordWidths when made)
};

WordWidths& wordWidths(const std::string& font, double size);
// Saves what every font and size has learned (the engine is closing).
void saveWordWidths();
// With checking on, every composed or learned width is compared with the text measured whole,
// and a difference is logged and ends the program. LENTCAL_CHECK_COMPOSED_WIDTHS=1 turns it on.
void setComposedWidthCheck(bool on);

} // namespace quillet
