// Every C++ allocation of the program comes through here, so that a failed
// one becomes the fatal error with its size: std::bad_alloc carries no size,
// and to reach a handler it would have to unwind through the toolkit's C
// frames. The nothrow forms keep returning null to callers that check.
#include <cstdlib>
#include <new>

#include "window/start_program.h"

#ifdef SUMWICK_ALLOCATION_FAULTS
#include <atomic>

namespace sumwick::test {
// Test builds only: the next allocation of exactly this size fails.
std::atomic<std::size_t> failingAllocationSize{0};
}  // namespace sumwick::test
#endif

namespace {

bool failsOnPurpose([[maybe_unused]] std::size_t size) {
#ifdef SUMWICK_ALLOCATION_FAULTS
  std::size_t armed = size;
  return size != 0 && sumwick::test::failingAllocationSize.compare_exchange_strong(armed, 0);
#else
  return false;
#endif
}

void* tryAllocate(std::size_t size) noexcept { return failsOnPurpose(size) ? nullptr : std::malloc(size ? size : 1); }

void* tryAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  const auto align = static_cast<std::size_t>(alignment);
  if (failsOnPurpose(size) || size > SIZE_MAX - align) return nullptr;
  // aligned_alloc wants a whole number of alignments
  const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}

void* allocate(std::size_t size) {
  if (void* block = tryAllocate(size)) return block;
  sumwick::reportAllocationFailure(size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  if (void* block = tryAllocateAligned(size, alignment)) return block;
  sumwick::reportAllocationFailure(size);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
