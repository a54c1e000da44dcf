#pragma once
// Heap allocations made through operator new since the program started (all threads).
// Linking gildrun_allocation_counter replaces the program's operator new/delete.
long AllocationCount();

// Allocations made while the scope was open.
class AllocationScope {
  public:
    AllocationScope() : m_start(AllocationCount()) {}
    long Count() const { return AllocationCount() - m_start; }

  private:
    long m_start;
};
