#pragma once
// Detects another running instance of the program.
namespace lumivia {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // True when this process now holds the single-instance lock; false when another
    // instance holds it. The lock is released when the object is destroyed.
    virtual bool TryAcquire() = 0;
};

} // namespace lumivia
