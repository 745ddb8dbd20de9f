#include "platform/base/big_block_supply.h"

#include <sys/mman.h>

#include <system_error>

#include "platform/base/big_blocks.h"

namespace plat {

namespace {

// Makes the system hand over (and clear) every page of a fresh block now rather than at first touch.
void Prefault(void* block, std::size_t bytes)
{
    if (madvise(block, bytes, MADV_POPULATE_WRITE) == 0) return;
    // Older systems: one write per page, of the zero the page already holds.
    auto* bytesOfBlock = static_cast<volatile unsigned char*>(block);
    for (std::size_t at = 0; at < bytes; at += 4096) bytesOfBlock[at] = 0;
}

}  // namespace

BigBlockSupply::BigBlockSupply(std::size_t blockBytes, std::size_t ahead) : blockBytes_(blockBytes), ahead_(ahead) {}

BigBlockSupply::~BigBlockSupply() { Stop(); }

void BigBlockSupply::Expect(std::size_t blocks)
{
    Stop();
    if (blocks == 0 || ahead_ == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    expected_ = blocks;
    handed_ = 0;
    stopping_ = false;
    try {
        helper_ = std::thread([this] { Prepare(); });
    } catch (const std::system_error&) {
        expected_ = 0;  // no thread: every block is made on demand
    }
}

void BigBlockSupply::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (helper_.joinable()) helper_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    for (void* block : ready_) FreeBigBlock(block, blockBytes_);
    ready_.clear();
    expected_ = 0;
}

void* BigBlockSupply::Take()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ready_.empty()) {
            void* block = ready_.front();
            ready_.pop_front();
            wake_.notify_all();
            return block;
        }
        // Made here, it counts against what the helper still prepares.
        if (handed_ < expected_) ++handed_;
    }
    wake_.notify_all();
    return AllocateBigBlock(blockBytes_);
}

void BigBlockSupply::Prepare()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (ready_.size() < ahead_ && handed_ < expected_); });
        if (stopping_) return;
        ++handed_;
        lock.unlock();
        void* block = AllocateBigBlock(blockBytes_);
        if (block != nullptr) Prefault(block, blockBytes_);
        lock.lock();
        if (block == nullptr) return;  // memory is short: the caller makes its own blocks, or fails
        if (stopping_) {
            FreeBigBlock(block, blockBytes_);
            return;
        }
        ready_.push_back(block);
    }
}

}  // namespace plat
