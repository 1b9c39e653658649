/*
 * Runs a reader on the kept cases, then on its unchanged seeds, then on mutated seeds until the
 * time or the number of inputs runs out or the test has failed. Each input passes through feed,
 * which publishes it in a global and advances a counter. The crash and abort handlers and a
 * watching thread use these to write the input to disk and end the process, so a crash or hang
 * never returns to run. As this state is shared by the whole process, campaigns must run one after
 * another.
 */
#include "campaign.h"

#include "fixtures/files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace mutation {
namespace {

// What the reader is working on now, for the handlers that run when it crashes or hangs.
std::atomic<const std::string*> current{nullptr};
std::string currentName;
std::atomic<int64_t> started{0};

// Does nothing between inputs, when there is no input to blame.
void keepCurrentInput(const char* what) {
    const std::string* input = current.load();
    if (!input) return;
    const std::string path = "mutation-" + currentName + ".bin";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input->data(), 1, input->size(), file);
        std::fclose(file);
    }
    std::fprintf(stderr, "\n%s in the %s reader; the input is in %s\n", what, currentName.c_str(), path.c_str());
    std::fflush(stderr);
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
    char what[64];
    std::snprintf(what, sizeof what, "Exception 0x%08lx", exception->ExceptionRecord->ExceptionCode);
    keepCurrentInput(what);
    // Ends the process at once, without exit handlers that might fail again. Code 3 stands for a
    // crash or an abort, 4 for a hang.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

LONG WINAPI onStackOverflow(EXCEPTION_POINTERS* exception) {
    // A vectored handler runs before the reader's own handlers, so it must pass on everything but
    // a stack overflow.
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return EXCEPTION_CONTINUE_SEARCH;
    return onCrash(exception);
}

void onAbort(int) {
    keepCurrentInput("An abort");
    TerminateProcess(GetCurrentProcess(), 3);
}

// One input may take this long; more is a hang.
constexpr auto hangLimit = std::chrono::seconds{30};

void watch() {
    // The static makes this happen once per process, however many campaigns run.
    static const bool armed = [] {
        SetUnhandledExceptionFilter(onCrash);
        AddVectoredExceptionHandler(1, onStackOverflow);
        std::signal(SIGABRT, onAbort);
        std::thread{[] {
            for (int64_t last = -1;; std::this_thread::sleep_for(hangLimit)) {
                const int64_t now = started.load();
                // A hang is the same count at two checks in a row. An input that starts just after
                // one check is first seen 30 seconds later and stopped at about 60.
                if (now == last && current.load()) {
                    keepCurrentInput("A hang");
                    TerminateProcess(GetCurrentProcess(), 4);
                }
                last = now;
            }
        }}.detach();
        return true;
    }();
    (void)armed;
}

// An unset or empty variable gives the fallback, but text that is not a number gives 0.
int64_t setting(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// The same seed gives the same inputs on every machine: the generator is fully defined, and no library
// distribution is used.
class Mutator {
public:
    Mutator(const Campaign& campaign, uint64_t seed) : campaign{campaign}, random{seed} {}

    std::string next() {
        std::string input = pick(campaign.seeds);
        const int rounds = 1 + below(8);
        for (int i = 0; i < rounds; ++i) mutate(input);
        return input;
    }

private:
    // Zero gives 0 instead of a division by zero. pick still reads the first text, so a campaign
    // needs at least one seed.
    size_t below(size_t count) { return count ? random() % count : 0; }

    const std::string& pick(const std::vector<std::string>& texts) { return texts[below(texts.size())]; }

    char anyByte() {
        static constexpr char favourites[] = "\0\t\n\r \"'~()=,.;:!?#$%&*+-/<>[]\\^`{|}\x7f\x80\xff";
        // Half the bytes are arbitrary. The - 1 leaves out the literal's own terminator, while the
        // zero at its start stays a choice.
        return below(2) ? static_cast<char>(random()) : favourites[below(sizeof favourites - 1)];
    }

    void mutate(std::string& input) {
        const size_t at = below(input.size() + 1);
        // With 10 bytes and a position of 4, the length is 1 to 7; erase and substr stop at the
        // end of the text. It never exceeds 17.
        const size_t length = 1 + below(std::min<size_t>(input.size() - std::min(at, input.size()), 16) + 1);
        switch (below(8)) {
        case 0:
            if (at < input.size()) input[at] = anyByte();
            break;
        case 1: input.insert(at, 1, anyByte()); break;
        case 2: input.erase(at, length); break;
        case 3: input.insert(at, input.substr(at, length)); break;
        case 4:
            if (!campaign.words.empty()) input.insert(at, pick(campaign.words));
            break;
        case 5: input.resize(at); break;
        case 6: {  // a piece of another seed
            const std::string& other = pick(campaign.seeds);
            const size_t from = below(other.size());
            input.insert(at, other.substr(from, 1 + below(64)));
            break;
        }
        default: {  // a number at its edge
            static const char* const numbers[] = {"0",          "-1",         "65535",
                                                  "65536",      "2147483647", "-2147483648",
                                                  "4294967296", "1e308",      "99999999999999999999",
                                                  "32767",      "-32768"};
            input.insert(at, numbers[below(std::size(numbers))]);
            break;
        }
        }
    }

    const Campaign& campaign;
    std::mt19937_64 random;
};

void feed(const Campaign& campaign, const std::string& input) {
    // The count moves before the input is published, so the watcher does not take a new input for
    // the previous one.
    started.fetch_add(1);
    current.store(&input);
    campaign.read(input);
    current.store(nullptr);
}

}  // namespace

std::vector<std::string> sampleDefinitions() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator{ZT_MUTATION_SAMPLES})
        if (entry.path().extension() == ".zt") texts.push_back(fixtures::readFile(entry.path().string()));
    return texts;
}

Outcome run(const Campaign& campaign) {
    watch();
    currentName = campaign.name;
    Outcome outcome;

    std::vector<std::filesystem::path> kept;
    // The dash keeps a campaign from taking the cases of another whose name merely starts the
    // same.
    for (const auto& entry : std::filesystem::directory_iterator{ZT_MUTATION_CASES})
        if (entry.path().filename().string().starts_with(campaign.name + "-")) kept.push_back(entry.path());
    // Directory order is not specified; sorting makes every run read the cases alike.
    std::ranges::sort(kept);
    for (const auto& path : kept) {
        feed(campaign, fixtures::readFile(path.string()));
        ++outcome.cases;
    }

    const auto seconds = std::chrono::seconds{setting("ZT_MUTATION_SECONDS", 2)};
    const int64_t limit = setting("ZT_MUTATION_INPUTS", INT64_MAX);
    Mutator mutator{campaign, static_cast<uint64_t>(setting("ZT_MUTATION_SEED", 1))};
    const auto end = std::chrono::steady_clock::now() + seconds;
    // The seeds are not counted as inputs, but the time they take comes off the limit set above.
    for (const std::string& seed : campaign.seeds) feed(campaign, seed);
    // A harness that could not set its reader up has failed the test; the inputs after that would test nothing.
    while (outcome.inputs < limit && std::chrono::steady_clock::now() < end && !testing::Test::HasFailure()) {
        feed(campaign, mutator.next());
        ++outcome.inputs;
    }
    std::printf("%s: %lld mutated inputs, %lld kept cases\n", campaign.name.c_str(),
                static_cast<long long>(outcome.inputs), static_cast<long long>(outcome.cases));
    return outcome;
}

}  // namespace mutation
