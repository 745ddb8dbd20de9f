// What an older file format would do to the document.
#include "vizadu/lifecycle/newfile/format_save_lists.h"

#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/format_features.h"
#include "vizadu/fileformat/writer/format_version.h"

namespace newfile {

// Holds the document's features and its usage scan together, so the header can keep the type
// opaque behind the unique_ptr.
struct FormatUsage {
    fileformat::FormatFeatures features;
    fileformat::UsageRecord usage;
};

namespace {

// Turns each message id into its resource string, keeping the order of the ids.
std::vector<std::string> Texts(const std::vector<int>& ids)
{
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const int id : ids) texts.push_back(rc::LoadString(static_cast<unsigned>(id)));
    return texts;
}

}  // namespace

FormatSaveLists::FormatSaveLists(CVedrinDoc& doc) : usage_(std::make_unique<FormatUsage>())
{
    usage_->features = fileformat::FeaturesOfDocument(doc);
    // Without a core the usage record stays default-constructed, and the minimum version is worked
    // out from it and the features alone.
    if (doc.GetVizadu() != nullptr) usage_->usage = fileformat::ScanUsage(doc.GetVizadu());
    minVersion_ = fileformat::NeedVersionNumberBase(usage_->usage, usage_->features);
}

FormatSaveLists::~FormatSaveLists() = default;

// Both lists come from the snapshot taken in the constructor, so changes made to the document
// afterwards do not show in them.
std::vector<std::string> FormatSaveLists::FillFormatSaveList(std::uint16_t version, bool vital) const
{
    return Texts(fileformat::FormatLossList(version, vital, usage_->features, usage_->usage));
}

std::vector<std::string> FormatSaveLists::ListFormatBlockers(std::uint16_t version) const
{
    return Texts(fileformat::FormatBlockList(version, usage_->usage));
}

}  // namespace newfile
