// The closed vocabularies of the protocol. Each enumeration travels as a text and is compared by its
// number: 0 is "_InternalError" (a text no member has), 1 the empty text (unset, and what a missing
// key reads as), then the members from 2 in the order of their list. The numbers are binding: the
// callers compare them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libquessa/webservices/types/type.h"

namespace Corvant::WebServices::Types {

// The texts of one enumeration, indexed by number.
class EnumTable {
public:
    // From a member list such as "Event, Completed, Error": split at commas, empty items dropped, each
    // item trimmed of blanks and of its first '$'.
    explicit EnumTable(std::string_view memberList);
    // The text of a number; std::out_of_range for a number without one.
    const std::string& Text(std::int32_t value) const;
    // The number of the member with exactly this text (no trimming, case counts); 0 when none has it.
    std::int32_t Find(std::string_view text) const;
    std::size_t Size() const { return texts_.size(); }

private:
    std::vector<std::string> texts_;
};

inline constexpr std::int32_t kInternalError = 0;
inline constexpr std::int32_t kUnset = 1;

// A value of the enumeration that Members describes (its member list kList, and named numbers).
template <class Members>
class Enumeration : public Type, public Members {
public:
    Enumeration() : Enumeration(kUnset) {}
    explicit Enumeration(std::int32_t value) : value_(value) { InitNames(); }

    // Builds the table once; threads that arrive meanwhile wait for it.
    static void InitNames() { Table(); }
    static const EnumTable& Table()
    {
        static const EnumTable table(Members::kList);
        return table;
    }
    // The number of the member with exactly this text, 0 when none has it.
    static std::int32_t FromString(std::string_view text) { return Table().Find(text); }

    const std::string& ToString() override { return Table().Text(value_); }
    // std::out_of_range, with the tree unchanged, for a number without a text.
    void Write(const std::string& key, ptree& tree) override { tree.put(key, ToString()); }
    // A missing key reads as the empty text, so as kUnset.
    void Read(const std::string& key, const ptree& tree) override
    {
        const auto node = tree.get_child_optional(key);
        value_ = Table().Find(node ? std::string_view(node->data()) : std::string_view());
    }

    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }

private:
    std::int32_t value_;
};

struct EventTypeMembers {
    static constexpr std::string_view kList = "CompletionPercentage, Warning";
    enum : std::int32_t { CompletionPercentage = 2, Warning = 3 };
};
struct EventType_V5Members {
    static constexpr std::string_view kList = "CompletionPercentage";
    enum : std::int32_t { CompletionPercentage = 2 };
};
struct ResponseTypeMembers {
    static constexpr std::string_view kList = "Event, Completed, Error";
    enum : std::int32_t { Event = 2, Completed = 3, Error = 4 };
};
struct ResponseType_V5Members {
    static constexpr std::string_view kList = "Event, Completed, Error, Warning";
    enum : std::int32_t { Event = 2, Completed = 3, Error = 4, Warning = 5 };
};
inline constexpr std::string_view kResultTypeList =
    "Data, Changes, EndInitials, QueryCompleted, QueryAborted, IssuerDisposed, IssuerRecovering, Error";
struct ResultTypeMembers {
    static constexpr std::string_view kList = kResultTypeList;
    enum : std::int32_t { Data = 2 };
};
struct ResultType_V5Members {
    static constexpr std::string_view kList = kResultTypeList;
    enum : std::int32_t { Data = 2 };
};
inline constexpr std::string_view kOperationTypeList =
    "Loading, Migration, Recovery, Backup, Repare, Save, Restore, Command";
struct OperationTypeMembers {
    static constexpr std::string_view kList = kOperationTypeList;
};
struct OperationType_V5Members {
    static constexpr std::string_view kList = kOperationTypeList;
};
inline constexpr std::string_view kPlatformsList = "Windows, Linux, OSX, Unknown";
struct PlatformsMembers {
    static constexpr std::string_view kList = kPlatformsList;
    enum : std::int32_t { Windows = 2, Linux = 3, OSX = 4, Unknown = 5 };
};
struct Platforms_V5Members {
    static constexpr std::string_view kList = kPlatformsList;
    enum : std::int32_t { Windows = 2, Linux = 3, OSX = 4, Unknown = 5 };
};
struct LocaleMembers {
    static constexpr std::string_view kList = "en_US, fr_CH, de_CH";
    enum : std::int32_t { en_US = 2, fr_CH = 3, de_CH = 4 };
};
// Whether the service centres its window: the wire texts are "true", "false" and "auto".
struct CenterMembers {
    static constexpr std::string_view kList = "$true, $false, $auto";
    enum : std::int32_t { True = 2, False = 3, Auto = 4 };
};
struct ErrorCodesMembers {
    static constexpr std::string_view kList =
        "Unknown, VedrinError, ApiCommandOperationTestError, ApiCommandOperationCommandIgnored, "
        "ApiCommandOperationCommandCanceled, UnsavedFactFile, ApiAccountInvalidIban, "
        "ApiCommandOperationDataPathMissmatch, ApiStorageDataAlreadyAccessed, ApiStorageDataNotFound, "
        "ApiNetworkPayServerInternalError, BusinessQRBillInvalidTVA, BusinessQRBillInvalidCreditorQRIban, "
        "BusinessQRBillInvalidCreditorIban, EngineAccountMultipleIdenticalBankAccounts, "
        "EngineOrderMissingOrder, EnginePaymentLinkedToOrder, EnginePaymentMissingIbanAccount, "
        "InfrastructureVersionOldStoreVersion, InfrastructureVersionUnsupportedStoreVersion";
};
struct ErrorCodes_V5Members {
    static constexpr std::string_view kList =
        "Unknown, ApiAccountInvalidIban, ApiCommandOperationDataPathMissmatch, ApiStorageDataAlreadyAccessed, "
        "ApiStorageDataNotFound, ApiNetworkPayServerInternalError, EngineAccountMultipleIdenticalBankAccounts, "
        "EngineOrderMissingOrder, EnginePaymentLinkedToOrder, EnginePaymentMissingIbanAccount, "
        "InfrastructureVersionOldStoreVersion, InfrastructureVersionUnsupportedStoreVersion";
};
struct WarningCodeMembers {
    static constexpr std::string_view kList =
        "Unknown, FileAlreadyProcessed, FileNotFound, FileIgnored, FileNotRenamed, FileSaved, "
        "FileSavedFallbackPath, FileUnsaved, NoInternetConnection, SynchroFileMoved, SynchroLocalMandate, "
        "SynchroNoMandate, SynchroUnknownError, SynchroUnloggedAccount";
};
struct WarningCodes_V5Members {
    static constexpr std::string_view kList =
        "Unknown, FileAlreadyProcessed, FileNotFound, InvalidFileFormat, FileSaved, FileSavedFallbackPath, "
        "FileUnsaved, NoInternetConnection, SynchroFileMoved, SynchroLocalMandate, SynchroNoMandate, "
        "SynchroUnknownError, SynchroUnloggedAccount";
};

using EventType = Enumeration<EventTypeMembers>;
using EventType_V5 = Enumeration<EventType_V5Members>;
using ResponseType = Enumeration<ResponseTypeMembers>;
using ResponseType_V5 = Enumeration<ResponseType_V5Members>;
using ResultType = Enumeration<ResultTypeMembers>;
using ResultType_V5 = Enumeration<ResultType_V5Members>;
using OperationType = Enumeration<OperationTypeMembers>;
using OperationType_V5 = Enumeration<OperationType_V5Members>;
using Platforms = Enumeration<PlatformsMembers>;
using Platforms_V5 = Enumeration<Platforms_V5Members>;
using Locale = Enumeration<LocaleMembers>;
using Center = Enumeration<CenterMembers>;
using ErrorCodes = Enumeration<ErrorCodesMembers>;
using ErrorCodes_V5 = Enumeration<ErrorCodes_V5Members>;
using WarningCode = Enumeration<WarningCodeMembers>;
using WarningCodes_V5 = Enumeration<WarningCodes_V5Members>;

}  // namespace Corvant::WebServices::Types
