// PROFILESTRING and PROFILEINT.
#include <zentable/files.h>

#include "zentable/expression/references.h"

namespace zentable {
namespace {

struct ProfileKey {
    std::string path;
    std::string section;
    std::string key;
};

std::optional<ProfileKey> profileKey(const ZtExprNode& call, const ZtEvalContext& context) {
    const ExprString file = ztExprEvalString(call.operand(0), context);
    const ExprString section = ztExprEvalString(call.operand(1), context);
    const ExprString key = ztExprEvalString(call.operand(2), context);
    // A null among the three texts makes the whole key null, and both callers then answer null
    // without reading a profile.
    if (!file || !section || !key) return std::nullopt;

    // The path handed on is the one that the open call writes into found, not the text of the
    // expression.
    OsOpenInfo found{};
    found.recordSize = sizeof found;
    osOpenFileEx(file->c_str(), &found, OF_EXIST);
    return ProfileKey{found.path, *section, *key};
}

}  // namespace

ExprString profileText(const ZtExprNode& call, const ZtEvalContext& context) {
    const std::optional<ProfileKey> wanted = profileKey(call, context);
    const ExprString fallback = ztExprEvalString(call.operand(3), context);
    if (!wanted || !fallback) return std::nullopt;

    // Room for 255 characters and the closing zero; a longer value is cut there.
    char value[256] = "";
    GetPrivateProfileStringA(wanted->section.c_str(), wanted->key.c_str(), fallback->c_str(), value, sizeof value,
                             wanted->path.c_str());
    return value;
}

double profileNumber(const ZtExprNode& call, const ZtEvalContext& context) {
    const std::optional<ProfileKey> wanted = profileKey(call, context);
    const double fallback = ztExprEvalNumber(call.operand(3), context);
    // A null fallback makes the result null even if the key exists in the profile.
    if (!wanted || fallback == nullNumber) return nullNumber;
    // The API returns an unsigned number. The cast restores the sign: a stored -5 arrives as
    // 4294967291 and becomes -5 again.
    return static_cast<int32_t>(GetPrivateProfileIntA(wanted->section.c_str(), wanted->key.c_str(),
                                                      saturatedInt(fallback), wanted->path.c_str()));
}

}  // namespace zentable
