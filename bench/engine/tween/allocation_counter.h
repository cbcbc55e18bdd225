#pragma once
// Counts every global operator new in the process (the replacement lives in allocation_counter.cpp, its own
// translation unit so the compiler cannot pair inlined malloc/free calls across it).
namespace zk::bench {
long allocationCount();
}
