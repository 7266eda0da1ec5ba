// The HTML parser's cost per byte at growing sizes, for plain words and for dense tags, beside a
// plain byte scan and QXmlStreamReader reading the same bytes.
#include "quillet/html.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Plain words, or paragraphs of inline tags (eight tags in 51 bytes); both are also
// well-formed XML inside <r>...</r> so the peer reads exactly the same markup.
std::string words(size_t bytes) {
    static const char* pool[] = {"lent ",    "carême ", "jour ", "prière ",
                                 "partage ", "pain ",   "day "};
    std::string text;
    for (size_t i = 0; text.size() < bytes; ++i) {
        text += pool[i % 7];
    }
    // The loop stops up to a word past the target, so the text is cut to the exact size. One pass
    // over the pool is 43 bytes: for 65536, 1524 passes make 65532 and the cut leaves "lent". None
    // of the sizes in wordSizes splits a two-byte letter; a new size must keep to that, since
    // QXmlStreamReader reports broken UTF-8 as an error.
    text.resize(bytes);
    return text;
}

std::string tags(size_t count) {
    std::string text;
    // A count that is no multiple of eight is rounded up to a whole paragraph; 10000 gives 1250
    // paragraphs, 63750 bytes.
    for (size_t i = 0; i < count; i += 8) { // eight tags per paragraph
        text += "<p>word <b>bold</b> <i>it</i> <a href='x'>l</a></p>";
    }
    return text;
}

void parseHtml(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The tree is declared inside the loop, so freeing it is timed along with building it.
        quillet::html::Element doc = quillet::html::parsestr(text);
        benchmark::DoNotOptimize(doc.children.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void scanBytes(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '<'));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void readXml(benchmark::State& state, const std::string& text) {
    // XML allows one root element, hence the wrapper, added before the timed loop. Its seven bytes
    // are left out of the byte count, so the figures of all three readers are per byte of the same
    // text.
    const QByteArray xml = QByteArray("<r>") + QByteArray::fromStdString(text) + "</r>";
    for (auto _ : state) {
        QXmlStreamReader reader(xml);
        size_t tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        // atEnd is also true after a parse error, so hasError tells a rejected input from one read
        // to its end.
        if (reader.hasError()) {
            state.SkipWithError("the peer rejected the input");
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Collects the time per byte of each run for the ratio table at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            double bytes = run.counters.count("bytes") ? double(run.counters.at("bytes")) : 0;
            if (bytes > 0) {
                std::string name = run.benchmark_name();
                // UseRealTime adds this suffix to the name; without it the key is the one main
                // looks up, such as "parsestr/words/65536".
                name = name.substr(0, name.rfind("/real_time"));
                // The adjusted time is per iteration in the unit main registers, so the factor
                // must change with that unit. 131.072 microseconds over 65536 bytes give 2 ns per
                // byte.
                nsPerByte[name] = run.GetAdjustedRealTime() * 1000 / bytes; // microseconds
            }
        }
    }
    std::map<std::string, double> nsPerByte;
};

// Each size is four times the last, so a cost that grows faster than the input shows as a rising
// time per byte.
const size_t wordSizes[] = {1 << 16, 1 << 18, 1 << 20, 1 << 22};
const size_t tagCounts[] = {10000, 30000, 100000, 300000};

} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (size_t size : wordSizes) {
        inputs.emplace_back("words/" + std::to_string(size), words(size));
    }
    for (size_t count : tagCounts) {
        inputs.emplace_back("tags/" + std::to_string(count), tags(count));
    }
    for (const auto& input : inputs) {
        const std::string& name = input.first;
        // The benchmarks run after this loop and read the text through this pointer, so inputs
        // must be complete before it and must not grow or go away until they have run.
        const std::string* t = &input.second;
        auto add = [&](const char* what, void (*fn)(benchmark::State&, const std::string&)) {
            benchmark::RegisterBenchmark((std::string(what) + "/" + name).c_str(),
                                         [fn, t](benchmark::State& s) {
                                             fn(s, *t);
                                             s.counters["bytes"] = double(t->size());
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        };
        add("parsestr", parseHtml);
        add("scan", scanBytes);
        add("QXmlStreamReader", readXml);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-14s %12s %12s %16s %16s\n", "input", "bytes", "parse ns/B", "parse/scan",
                "parse/QXml");
    for (const auto& input : inputs) {
        const std::string& name = input.first;
        auto at = [&](const char* what) {
            // A benchmark left out by a filter has no entry and reads as 0: without a parse time
            // the row is dropped, without a peer's time its ratio prints as 0.
            auto it = reporter.nsPerByte.find(std::string(what) + "/" + name);
            return it == reporter.nsPerByte.end() ? 0.0 : it->second;
        };
        double parse = at("parsestr"), scan = at("scan"), xml = at("QXmlStreamReader");
        if (parse == 0) {
            continue;
        }
        std::printf("%-14s %12zu %12.3f %16.1f %16.2f\n", name.c_str(), input.second.size(), parse,
                    scan > 0 ? parse / scan : 0.0, xml > 0 ? parse / xml : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
