// Big blocks of one size prepared ahead by a helper thread: the system hands over and clears the
// memory of a block (for a store of millions of records, the larger part of filling it) on another
// processor while the caller fills the blocks it already took. The helper stays a bounded number of
// blocks ahead of what was taken, so that a wrong expectation costs at most that many blocks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace plat {

class BigBlockSupply {
public:
    // Blocks of blockBytes (see AllocateBigBlock), prepared at most `ahead` blocks in advance.
    BigBlockSupply(std::size_t blockBytes, std::size_t ahead);
    BigBlockSupply(const BigBlockSupply&) = delete;
    BigBlockSupply& operator=(const BigBlockSupply&) = delete;
    ~BigBlockSupply();  // stops preparing and gives back the blocks not taken

    // Starts preparing up to `blocks` blocks in all (those taken so far included); a helper already
    // running is stopped first. Without a thread for the helper, blocks are simply made on demand.
    void Expect(std::size_t blocks);
    // Stops preparing and gives back the blocks prepared and not taken.
    void Stop();
    // A zero-filled block: a prepared one when ready, else one made now; null when memory is short.
    void* Take();
    std::size_t BlockBytes() const { return blockBytes_; }

private:
    void Prepare();

    const std::size_t blockBytes_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<void*> ready_;
    std::size_t expected_ = 0;  // blocks to hand out in all while preparing
    std::size_t handed_ = 0;    // blocks taken or ready, counted against expected_
    bool stopping_ = false;
    std::thread helper_;
};

}  // namespace plat
