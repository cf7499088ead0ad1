// Lesson generator: words drawn with a skewed frequency, sentences, paragraphs,
// and the record kinds of a real lesson in roughly their real proportions.
#include "lesson_generator.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/lesson_stream.h"

namespace kelvo {
namespace {

// splitmix64: small, fast and the same on every platform.
class Random {
  public:
    // Any seed will do, zero included, because the state moves on before it is mixed.
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        // The step is odd, so the state runs through all 64-bit values before it repeats. The
        // shifts and multiplications work on a copy and leave the state a plain counter.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, n)
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    // [low, high]
    size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
    // Below(100) gives 0 to 99, so 0 percent never succeeds and 100 percent always does. It takes
    // one draw from the sequence whatever the outcome.
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the power 53.
    // The result is at least 0 and below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

  private:
    // The whole state of the generator. Adding, removing or moving a draw anywhere changes all the
    // text generated after it.
    uint64_t state_;
};

// The order matters: words near the front are drawn more often. A word listed twice is simply
// drawn more often. Each entry must start with a lower-case ASCII letter, because the capitalising
// code below does plain arithmetic on it.
constexpr std::string_view kWords[] = {
    "the",          "of",          "and",       "to",         "a",
    "in",           "is",          "that",      "it",         "he",
    "for",          "was",         "as",        "with",       "his",
    "on",           "be",          "this",      "by",         "all",
    "which",        "are",         "not",       "from",       "but",
    "we",           "one",         "so",        "they",       "soul",
    "has",          "there",       "its",       "their",      "have",
    "when",         "what",        "our",       "him",        "man",
    "also",         "life",        "each",      "only",       "light",
    "must",         "even",        "who",       "more",       "very",
    "being",        "world",       "those",     "such",       "these",
    "into",         "how",         "will",      "way",        "good",
    "great",        "through",     "other",     "heart",      "because",
    "true",         "day",         "then",      "within",     "divine",
    "people",       "every",       "power",     "itself",     "nature",
    "above",        "given",       "will",      "knowledge",  "understanding",
    "service",      "joy",         "thought",   "speech",     "action",
    "commandment",  "wisdom",      "purpose",   "source",     "creation",
    "existence",    "essence",     "level",     "whole",      "body",
    "spirit",       "love",        "fear",      "learning",   "prayer",
    "study",        "teaching",    "lesson",    "word",       "letter",
    "name",         "word",        "explained", "above",      "below",
    "chapter",      "written",     "said",      "meaning",    "reason",
    "degree",       "animal",      "intellect", "emotion",    "garment",
    "vitality",     "radiance",    "infinite",  "finite",     "revealed",
    "concealed",    "hidden",      "holy",      "kindness",   "severity",
    "beauty",       "victory",     "splendour", "foundation", "kingship",
    "crown",        "father",      "mother",    "son",        "king",
    "servant",      "master",      "student",   "teacher",    "house",
    "city",         "land",        "water",     "fire",       "air",
    "earth",        "stone",       "plant",     "tree",       "fruit",
    "bread",        "wine",        "oil",       "seed",       "root",
    "branch",       "thirteen",    "seven",     "ten",        "two",
    "three",        "four",        "first",     "second",     "third",
    "last",         "beginning",   "end",       "morning",    "evening",
    "night",        "sabbath",     "festival",  "year",       "month",
    "however",      "therefore",   "namely",    "indeed",     "likewise",
    "nevertheless", "accordingly",
};
constexpr size_t kWordCount = std::size(kWords);

std::string_view Word(Random& random) {
    // Squaring a uniform value favours the common words at the front of the list.
    const double u = random.Unit();
    // With u = 0.5 the index lies a quarter of the way into the list, so half of all draws come
    // from the first quarter. The minimum keeps the index inside the table should rounding reach
    // the count.
    return kWords[std::min(kWordCount - 1, static_cast<size_t>(u * u * kWordCount))];
}

void AppendSentence(Random& random, std::string& out) {
    const size_t words = random.Between(5, 24);
    for (size_t i = 0; i < words; ++i) {
        if (i > 0) out += ' ';
        std::string word(Word(random));
        // Must come before the quotes are added, while the first character is still the letter.
        if (i == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        if (random.Chance(1)) word = "\x93" + word + "\x94";  // curly quotes, above 0x7F
        // The draw comes first, so it is made for every word, whatever the word is. A capitalised
        // or quoted word no longer equals the plain one and stays as it is. The accented literal
        // is in two pieces because the a after the escape is a hex digit and would be read as part
        // of it.
        if (random.Chance(1) && word == "creation")
            word =
                "cr\xe9"
                "ation";
        out += word;
        // The last word gets no comma or dash, since the closing mark follows it directly.
        if (i + 1 < words && random.Chance(8)) out += random.Chance(80) ? "," : " -";
        if (random.Chance(1))
            out += " (" + std::to_string(random.Between(1, 40)) + ":" +
                   std::to_string(random.Between(1, 30)) + ")";
    }
    // The full stop takes 85 percent, and the question mark and the semicolon share the rest
    // equally.
    out += random.Chance(85) ? "." : (random.Chance(50) ? "?" : ";");
}

std::string Paragraph(Random& random, size_t minSentences, size_t maxSentences) {
    std::string text;
    const size_t sentences = random.Between(minSentences, maxSentences);
    for (size_t i = 0; i < sentences; ++i) {
        // Spaces go between sentences and not in front. A leading space matters in a record,
        // because it can mark the record as continuing a list item.
        if (i > 0) text += ' ';
        AppendSentence(random, text);
    }
    return text;
}

// Two to six words, each capitalised, with no punctuation.
std::string Heading(Random& random) {
    std::string text;
    const size_t words = random.Between(2, 6);
    for (size_t i = 0; i < words; ++i) {
        std::string word(Word(random));
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        if (i > 0) text += ' ';
        text += word;
    }
    return text;
}

// A numbered, lettered or bulleted list of items, some continued by a second record.
void AddList(Random& random, std::vector<uint8_t>& out) {
    // At most six items, so the lettered labels stay within a to f.
    const size_t items = random.Between(2, 6);
    const int kind = static_cast<int>(random.Below(3));
    for (size_t i = 0; i < items; ++i) {
        // For the third item the label is 3. or c) or the bullet byte, depending on the kind,
        // which is drawn once so that a list does not mix label styles.
        std::string label;
        if (kind == 0) label = std::to_string(i + 1) + ".";
        if (kind == 1) label = std::string(1, static_cast<char>('a' + i)) + ")";
        if (kind == 2) label = "\x95";
        // The layout takes the text up to the first space as the label to hang, so the space after
        // the label is required.
        AppendLessonRecord(out, 0x81, 0x40, label + " " + Paragraph(random, 1, 3));
        // Same second byte, but the text starts with a space instead of a label. That is what
        // makes the layout treat it as a continuation of the item above.
        if (random.Chance(30)) AppendLessonRecord(out, 0x81, 0x40, " " + Paragraph(random, 1, 2));
    }
}

}  // namespace

std::vector<uint8_t> GenerateLesson(uint64_t seed, size_t targetBytes) {
    // The longest step of the loop below adds well under 16 KB, so a stream
    // never exceeds 65535 bytes.
    constexpr size_t kMaxTarget = 48000;
    constexpr size_t kClosingRoom = 300;  // the closing line and the EndRecord
    // A request for 100 bytes is raised to 400, and anything over the cap is cut to it.
    const size_t target = std::clamp<size_t>(targetBytes, 400, kMaxTarget);
    Random random(seed);
    std::vector<uint8_t> out;
    out.reserve(target + 2000);
    AppendLessonRecord(out, 0xCC, 0x00, Heading(random));
    if (random.Chance(70)) AppendLessonRecord(out, 0xC1, 0x00, Heading(random));
    // The size is tested before a step, not after it, so the last step may carry the stream past
    // the target by its own length.
    while (out.size() + kClosingRoom < target) {
        // One draw chooses the step, and the width of each band is its share in percent: 68 plain
        // paragraphs, 8 lists, 4 indented paragraphs and so on, adding up to 100. Widening one
        // band narrows its neighbour.
        const size_t pick = random.Below(100);
        if (pick < 68) {
            AppendLessonRecord(out, 0x81, 0x00, Paragraph(random, 2, 8));
        } else if (pick < 76) {
            AddList(random, out);
        } else if (pick < 80) {
            AppendLessonRecord(out, 0x81, 0x0C, Paragraph(random, 1, 5));
        } else if (pick < 82) {
            AppendLessonRecord(
                out, 0x81, 0x58,
                "(" + std::to_string(random.Between(1, 9)) + ") " + Paragraph(random, 1, 3));
        } else if (pick < 86) {
            AppendLessonRecord(out, 0xCC, 0x00, Heading(random));
        } else if (pick < 89) {
            AppendLessonRecord(out, 0xC1, 0x00, Heading(random));
        } else if (pick < 92) {
            // A rule has no text. Its second byte gives the width instead.
            AppendLessonRecord(out, 0xC7, random.Chance(50) ? 0xAC : 0xC5, "");
        } else if (pick < 95) {
            AppendLessonRecord(out, 0x89, random.Chance(70) ? 0x00 : 0x0C, Paragraph(random, 1, 3));
        } else if (pick < 98) {
            AppendLessonRecord(out, 0x82, random.Chance(70) ? 0x0C : 0x4C, Paragraph(random, 1, 4));
        } else if (pick < 99) {
            AppendLessonRecord(out, 0x22, 0x00, Heading(random));
        } else {
            AppendLessonRecord(out, 0x41, 0x00, Heading(random));
        }
    }
    AppendLessonRecord(out, 0xA2, 0x00, "(" + Heading(random) + ")");
    // An empty record of three zeros ends the stream, so nothing may be appended after it.
    out.insert(out.end(), {0, 0, 0});
    return out;
}

std::vector<std::vector<uint8_t>> GenerateLessonSet(uint64_t seed, size_t count, size_t minBytes,
                                                    size_t maxBytes) {
    Random random(seed);
    std::vector<std::vector<uint8_t>> lessons;
    lessons.reserve(count);
    // Guards the unsigned subtraction: if the maximum is not above the minimum, the span is zero
    // and every lesson is asked for at minBytes.
    const size_t span = maxBytes > minBytes ? maxBytes - minBytes : 0;
    for (size_t i = 0; i < count; ++i) {
        const double u = random.Unit();
        // Squaring pulls sizes towards the minimum. From 1000 to 9000 bytes, u = 0.5 gives 1000 +
        // 0.25 * 8000 = 3000. GenerateLesson still applies its own limits to the result.
        const size_t size = minBytes + static_cast<size_t>(u * u * static_cast<double>(span));
        // Each lesson gets a seed of its own, so the number of draws made inside one lesson does
        // not affect the next.
        lessons.push_back(GenerateLesson(random.Next(), size));
    }
    return lessons;
}

}  // namespace kelvo
