// Small containers shared by parameter blocks, panes and periods: a word array without duplicates, a
// set of texts, the budgets of the accounts with their storage, a pointer array without duplicates,
// the tokenizer of blank-separated words with quoted parts and the text collected for the clipboard.
// The Serialize templates take the accounting file's dual archive (IsStoring, WriteLong/ReadLong,
// WriteWord/ReadWord, WriteString/ReadString with out-parameters).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {
class Archive;
}

namespace vizui {

// Word arrays (2.126)
bool WordArrayContains(const std::vector<std::uint16_t>& words, std::uint16_t value);
void AddUniqueWord(std::vector<std::uint16_t>& words, std::uint16_t value);

// Pointer arrays: identity, not equality.
template <typename T>
bool PtrArrayContains(const std::vector<T*>& array, const T* p) {
    return std::find(array.begin(), array.end(), p) != array.end();
}
// Index of the appended pointer, or -1 when the array holds it already.
template <typename T>
int AddUniquePtr(std::vector<T*>& array, T* p) {
    if (PtrArrayContains(array, p)) return -1;
    array.push_back(p);
    return static_cast<int>(array.size()) - 1;
}

// 16-bit values in insertion order, each at most once.
class CUniqueWordArray {
public:
    int AddUnique(std::uint16_t value);  // index of the new element, or -1 when present
    bool Contains(std::uint16_t value) const { return WordArrayContains(words_, value); }
    int Remove(std::uint16_t value);  // former index, or -1 when absent
    int GetSize() const { return static_cast<int>(words_.size()); }
    std::uint16_t GetAt(int i) const { return words_[static_cast<std::size_t>(i)]; }
    const std::vector<std::uint16_t>& Words() const { return words_; }

    // The count as a 32-bit long, then each word; loading empties the array and skips duplicates.
    template <typename DualArchive>
    void Serialize(DualArchive& ar);

private:
    std::vector<std::uint16_t> words_;
};

// A set of texts (byte comparison).
class CStringSet {
public:
    void Add(const std::string& key) { members_.insert(key); }
    bool Remove(const std::string& key) { return members_.erase(key) > 0; }
    void RemoveAll() { members_.clear(); }
    void Rename(const std::string& oldKey, const std::string& newKey);  // adds newKey even without oldKey
    void Copy(const CStringSet& other) { members_ = other.members_; }
    bool IsEqual(const CStringSet& other) const { return members_ == other.members_; }
    bool Contains(const std::string& key) const { return members_.count(key) > 0; }
    int GetCount() const { return static_cast<int>(members_.size()); }
    const std::set<std::string>& Members() const { return members_; }

    // The count as a 32-bit long, then each member; loading adds to the members already there.
    template <typename DualArchive>
    void Serialize(DualArchive& ar);

private:
    std::set<std::string> members_;
};

// Budget of one account: four amounts in hundredths; the file stores the first two.
struct CBudget {
    std::int64_t amounts[4] = {0, 0, 0, 0};  // hundredths
    // Multiplies or divides (truncating towards zero) every amount by the factor, as a change of the
    // file's number of decimals needs. A factor of 0 changes nothing.
    void Scale(std::int32_t factor, bool multiply);
};

// Account number -> owned budget.
class CBudgetMap {
public:
    CBudget& Set(const std::string& account);  // the account's budget, made when missing
    const CBudget* Find(const std::string& account) const;
    int GetCount() const { return static_cast<int>(budgets_.size()); }
    // Moves the old account's budget to the new number, replacing a budget already there.
    void Rename(const std::string& oldAccount, const std::string& newAccount);
    const std::map<std::string, std::unique_ptr<CBudget>>& Budgets() const { return budgets_; }

    // Storing: the count of budgets whose first or second amount is not 0, then for each the account
    // number and those two amounts as two 32-bit words, low word first. Loading adds what it reads.
    template <typename DualArchive>
    void SerializeAmounts(DualArchive& ar);

private:
    std::map<std::string, std::unique_ptr<CBudget>> budgets_;
};

// Two amounts summed by the budget calculations.
struct MontantPair {
    std::int64_t first = 0;   // hundredths
    std::int64_t second = 0;  // hundredths
    void Clear() { first = second = 0; }
};

// Blank-separated words; a double-quoted part keeps its blanks and is returned with its quotes, and
// the character after its closing quote is skipped. Empty words count (two blanks give one, an empty
// text gives one).
void SplitQuotedWords(std::vector<std::string>& words, std::string_view text);

// Text collected line by line for the clipboard.
class CClipboardText {
public:
    explicit CClipboardText(bool discard = false) : discard_(discard) {}
    void Write(std::string_view text) { text_ += text; }
    // The text up to its first line feed, then CR LF.
    void WriteLine(std::string_view text);
    void SetDiscard(bool discard) { discard_ = discard; }
    const std::string& Text() const { return text_; }
    // Hands the text to `putOnClipboard` unless it is to be discarded; answers what the hand-over
    // answered (false when discarded). The clipboard held by another program only loses the text.
    bool Close(const std::function<bool(const std::string&)>& putOnClipboard);

private:
    std::string text_;
    bool discard_;
};

void CopyStringMap(std::map<std::string, std::string>& target, const std::map<std::string, std::string>& source);

// Stores the two values in order, or loads them in order.
template <typename DualArchive>
void SerializeIntPair(DualArchive& ar, std::pair<std::int32_t, std::int32_t>& pair) {
    if (ar.IsStoring()) {
        ar.WriteLong(pair.first);
        ar.WriteLong(pair.second);
    } else {
        ar.ReadLong(pair.first);
        ar.ReadLong(pair.second);
    }
}

// The count in the archive's count form, then each text; loading appends to the vector.
void SerializeStringVector(plat::Archive& ar, std::vector<std::string>& texts);

// --- templates ---

template <typename DualArchive>
void CUniqueWordArray::Serialize(DualArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteLong(static_cast<std::int32_t>(words_.size()));
        for (std::uint16_t w : words_) ar.WriteWord(w);
        return;
    }
    words_.clear();
    std::int32_t count = 0;
    ar.ReadLong(count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint16_t w = 0;
        ar.ReadWord(w);
        AddUnique(w);
    }
}

template <typename DualArchive>
void CStringSet::Serialize(DualArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteLong(static_cast<std::int32_t>(members_.size()));
        for (const std::string& m : members_) ar.WriteString(m);
        return;
    }
    std::int32_t count = 0;
    ar.ReadLong(count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string m;
        ar.ReadString(m);
        Add(m);
    }
}

template <typename DualArchive>
void CBudgetMap::SerializeAmounts(DualArchive& ar) {
    auto low = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu); };
    auto high = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(v) >> 32); };
    if (ar.IsStoring()) {
        std::int32_t count = 0;
        for (const auto& [account, budget] : budgets_) count += budget->amounts[0] != 0 || budget->amounts[1] != 0;
        ar.WriteLong(count);
        for (const auto& [account, budget] : budgets_) {
            if (budget->amounts[0] == 0 && budget->amounts[1] == 0) continue;
            ar.WriteString(account);
            for (int k = 0; k < 2; ++k) {
                ar.WriteLong(low(budget->amounts[k]));
                ar.WriteLong(high(budget->amounts[k]));
            }
        }
        return;
    }
    std::int32_t count = 0;
    ar.ReadLong(count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string account;
        ar.ReadString(account);
        auto budget = std::make_unique<CBudget>();
        for (int k = 0; k < 2; ++k) {
            std::int32_t lo = 0, hi = 0;
            ar.ReadLong(lo);
            ar.ReadLong(hi);
            budget->amounts[k] = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) |
                                                           static_cast<std::uint32_t>(lo));
        }
        budgets_[account] = std::move(budget);
    }
}

}  // namespace vizui
