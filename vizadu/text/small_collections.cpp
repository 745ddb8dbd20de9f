// Word arrays, text sets, budget maps, quoted-word splitting and clipboard text.
#include "vizadu/text/small_collections.h"

#include "platform/base/archive.h"

namespace vizui {

bool WordArrayContains(const std::vector<std::uint16_t>& words, std::uint16_t value) {
    return std::find(words.begin(), words.end(), value) != words.end();
}

void AddUniqueWord(std::vector<std::uint16_t>& words, std::uint16_t value) {
    if (!WordArrayContains(words, value)) words.push_back(value);
}

// The index is the size after the push minus one, so indexes follow insertion order.
int CUniqueWordArray::AddUnique(std::uint16_t value) {
    if (Contains(value)) return -1;
    words_.push_back(value);
    return GetSize() - 1;
}

// Erasing shifts each later element down by one, so indexes above the returned one move.
int CUniqueWordArray::Remove(std::uint16_t value) {
    const auto it = std::find(words_.begin(), words_.end(), value);
    if (it == words_.end()) return -1;
    const int index = static_cast<int>(it - words_.begin());
    words_.erase(it);
    return index;
}

// Erasing before inserting keeps the member when oldKey equals newKey.
void CStringSet::Rename(const std::string& oldKey, const std::string& newKey) {
    members_.erase(oldKey);
    members_.insert(newKey);
}

void CBudget::Scale(std::int32_t factor, bool multiply) {
    if (factor == 0) return;
    // Each amount is scaled on its own, so the visiting order does not change the result. Dividing
    // 1235 by 10 gives 123, and -1235 gives -123.
    for (int k : {0, 2, 1, 3}) {
        amounts[k] = multiply ? amounts[k] * factor : amounts[k] / factor;
    }
}

CBudget& CBudgetMap::Set(const std::string& account) {
    // operator[] inserts an empty pointer for a new account, which is then filled. An existing
    // budget is returned unchanged.
    std::unique_ptr<CBudget>& slot = budgets_[account];
    if (!slot) slot = std::make_unique<CBudget>();
    return *slot;
}

// The pointer stays owned by the map and is valid only while the map keeps that entry.
const CBudget* CBudgetMap::Find(const std::string& account) const {
    const auto it = budgets_.find(account);
    return it == budgets_.end() ? nullptr : it->second.get();
}

void CBudgetMap::Rename(const std::string& oldAccount, const std::string& newAccount) {
    const auto it = budgets_.find(oldAccount);
    if (it == budgets_.end() || oldAccount == newAccount) return;
    // The budget is moved out before its entry is erased. Assigning it to newAccount destroys any
    // budget already stored there.
    std::unique_ptr<CBudget> budget = std::move(it->second);
    budgets_.erase(it);
    budgets_[newAccount] = std::move(budget);
}

// Text just before a quote joins the quoted word inside its quotes. For a "b c" d the words are a,
// "b c" and d, the blank after the closing quote being the skipped character. A text ending with a
// quoted part gives a final empty word.
void SplitQuotedWords(std::vector<std::string>& words, std::string_view text) {
    words.clear();
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            word += text.substr(i + 1, end - i - 1);
            if (close == std::string_view::npos) break;  // an unclosed quote keeps the rest as the word
            words.push_back('"' + word + '"');
            word.clear();
            i = close + 1;  // the character after the closing quote is skipped
        } else if (c == ' ') {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(std::move(word));
}

void CClipboardText::WriteLine(std::string_view text) {
    // Without a line feed, find gives npos and substr takes the whole text.
    text_ += text.substr(0, text.find('\n'));
    text_ += "\r\n";
}

bool CClipboardText::Close(const std::function<bool(const std::string&)>& putOnClipboard) {
    // When discarding, the callback is never called and text_ stays as it was.
    if (discard_) return false;
    return putOnClipboard(text_);
}

void CopyStringMap(std::map<std::string, std::string>& target, const std::map<std::string, std::string>& source) {
    target = source;
}

void SerializeStringVector(plat::Archive& ar, std::vector<std::string>& texts) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(texts.size()));
        for (const std::string& t : texts) ar.WriteString(t);
        return;
    }
    const std::uint32_t count = ar.ReadCount();
    for (std::uint32_t i = 0; i < count; ++i) texts.push_back(ar.ReadString());
}

}  // namespace vizui
