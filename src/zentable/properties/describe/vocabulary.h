// The attribute names that Describe knows for the report and for each kind of object, in the order it lists them.
#pragma once

#include <unordered_set>

#include "zentable/model/instance.h"

namespace zentable {

class Vocabulary {
public:
    // Each list holds names with blanks between them.
    Vocabulary(std::initializer_list<std::string_view> lists);
    void add(std::string_view names, std::string_view prefix);

    bool has(std::string_view name) const { return known.contains(name); }
    // The ATTRIBUTES answer.
    const std::string& list() const { return listed; }

private:
    std::unordered_set<std::string, NameHash, std::equal_to<>> known;
    std::string listed;
};

const Vocabulary& reportVocabulary();
const Vocabulary& vocabularyOf(ZtObjectKind kind);

}  // namespace zentable
