// Seeded, repeatable mutation of outside input. A campaign feeds one reader mutated copies of its seeds for a few
// seconds; ZT_MUTATION_SECONDS, ZT_MUTATION_INPUTS and ZT_MUTATION_SEED ask for a longer or another run. An input that
// crashes or hangs the reader is written to mutation-NAME.bin in the working folder before the process ends. Inputs
// that once did are kept as cases/NAME-*.bin and are read first, every time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mutation {

struct Campaign {
    std::string name;
    std::vector<std::string> seeds;
    std::vector<std::string> words;  // of the reader's language, inserted whole
    std::function<void(const std::string&)> read;
};

struct Outcome {
    int64_t inputs = 0;
    int64_t cases = 0;
};

Outcome run(const Campaign& campaign);

// The texts of the sample reports.
std::vector<std::string> sampleDefinitions();

}  // namespace mutation
