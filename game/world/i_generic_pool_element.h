#pragma once
// Every poolable component implements this; the pooler stores its pool's identity in PoolRef.
namespace Pooling {

class IGenericPoolElement {
 public:
  virtual ~IGenericPoolElement() = default;
  virtual int PoolRef() const = 0;
  virtual void SetPoolRef(int ref) = 0;
  virtual bool IsAvailable() const = 0;  // its job is finished: the auto pooler may take it back
  virtual void Commission() = 0;         // ready for use (at least: activate the object)
  virtual void Decommission() = 0;       // retire and hand back to its pooler
};

}  // namespace Pooling
