#include "input/ProfileHeading.h"

#include "core/TextCase.h"

#include <algorithm>

namespace ProfileHeading {

namespace {

std::optional<int> FieldNamed(const std::vector<std::string>& fields, std::string_view name) {
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (SameText(fields[f], name))
            return static_cast<int>(f);
    return std::nullopt;
}

} // namespace

std::optional<Plan> Read(const std::vector<std::string>& fields,
                         const std::vector<std::string>& loci) {
    if (loci.empty())
        return std::nullopt;
    Plan plan;
    plan.fields = static_cast<int>(fields.size());
    for (const auto& locus : loci) {
        // A locus without a name (a species whose names are missing) names no column.
        const auto field = locus.empty() ? std::nullopt : FieldNamed(fields, locus);
        if (!field)
            return std::nullopt;
        plan.locusFields.push_back(*field);
    }
    auto isLocus = [&](int f) {
        return std::find(plan.locusFields.begin(), plan.locusFields.end(), f) !=
               plan.locusFields.end();
    };
    // A locus may itself be called ST or isolate; the loci are placed first.
    auto unlessLocus = [&](std::optional<int> f) { return f && isLocus(*f) ? std::nullopt : f; };
    plan.stField = unlessLocus(FieldNamed(fields, "ST"));
    for (const char* name : {"isolate", "name", "id"})
        if ((plan.nameField = unlessLocus(FieldNamed(fields, name))))
            break;
    for (int f = 0; f < plan.fields; ++f)
        if (!isLocus(f) && f != plan.stField && f != plan.nameField) {
            plan.metadataFields.push_back(f);
            plan.metadataNames.push_back(fields[static_cast<std::size_t>(f)]);
        }
    return plan;
}

std::string NameFromST(const std::string& st) {
    return st.empty() ? std::string() : "ST" + st;
}

} // namespace ProfileHeading
