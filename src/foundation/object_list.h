#pragma once
// Owning lists of objects of one class (T or a descendant; the compiler
// refuses any other): the list frees its objects when it is cleared or
// destroyed. Remove and Forget hand an
// object back to the caller without freeing it. An object must not touch its
// list while it is being freed (the list has already let go of it).
//
// TMRUlist keeps the most recently used objects, the first being the most
// recent, and frees the oldest beyond the count it keeps.
//
// Misuse raises a TpExceptionProgram "<operation> '<list class>': <message>",
// for instance "Add 'TObjectList': item already added in list".
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace kelm {

namespace object_list_detail {
[[noreturn]] void RaiseListError(std::string_view operation, std::string_view listClass, std::string_view message);
}

template <class T>
class TObjectList {
 public:
  using Items = std::vector<std::unique_ptr<T>>;

  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  virtual ~TObjectList() { Clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* operator[](int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  typename Items::const_iterator begin() const { return items_.begin(); }
  typename Items::const_iterator end() const { return items_.end(); }

  // The index of the object, or -1.
  int IndexOf(const T* object) const {
    auto it = std::find_if(items_.begin(), items_.end(), [object](const auto& p) { return p.get() == object; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }

  // Appends the object and takes it over. Adding an object the list already
  // holds is a fault; the list keeps its own copy of the ownership.
  int Add(std::unique_ptr<T> object) {
    if (!object) Error("Add", "object classtype mismatch");
    if (IndexOf(object.get()) >= 0) {
      (void)object.release();  // already owned by this list
      Error("Add", "item already added in list");
    }
    items_.push_back(std::move(object));
    return Count() - 1;
  }

  // Takes the object out without freeing it.
  std::unique_ptr<T> Remove(T* object) { return TakeOut("Remove", object); }

  // Frees the object at the index.
  void FreeObject(int index) {
    if (index < 0 || index >= Count()) Error("FreeObject", "index out of range");
    std::unique_ptr<T> object = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
  }

  // Frees every object, from the front.
  void Clear() {
    Items old = std::move(items_);
    items_.clear();
    for (auto& object : old) object.reset();
  }

 protected:
  explicit TObjectList(const char* className) : className_(className) {}

  [[noreturn]] void Error(std::string_view operation, std::string_view message) const {
    object_list_detail::RaiseListError(operation, className_, message);
  }

  std::unique_ptr<T> TakeOut(std::string_view operation, T* object) {
    int index = IndexOf(object);
    if (index < 0) Error(operation, "item not in list");
    std::unique_ptr<T> taken = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return taken;
  }

  Items items_;

 private:
  const char* className_ = "TObjectList";
};

template <class T>
class TMRUlist : public TObjectList<T> {
 public:
  explicit TMRUlist(int countToKeep) : TObjectList<T>("TMRUlist"), countToKeep_(std::max(countToKeep, 0)) {}

  int CountToKeep() const { return countToKeep_; }

  // Puts a new object in front, after freeing the oldest ones so that the
  // list keeps at most CountToKeep objects (at least the new one). An object
  // the list already holds only moves to the front.
  void Remember(std::unique_ptr<T> object) {
    if (!object) this->Error("Remember", "object classtype mismatch");
    int index = this->IndexOf(object.get());
    if (index >= 0) {
      (void)object.release();  // already owned by this list
      MoveToFront(index);
      return;
    }
    while (!this->items_.empty() && this->Count() >= countToKeep_) this->items_.pop_back();
    this->items_.insert(this->items_.begin(), std::move(object));
  }

  // Moves an object the list holds to the front.
  void Remember(T* object) {
    int index = this->IndexOf(object);
    if (index < 0) this->Error("Remember", "item not in list");
    MoveToFront(index);
  }

  // Takes the object out without freeing it.
  std::unique_ptr<T> Forget(T* object) { return this->TakeOut("Forget", object); }

  // Frees the oldest objects beyond the new count.
  void SetCountToKeep(int count) {
    count = std::max(count, 0);
    if (count == countToKeep_) return;
    while (this->Count() > count) this->items_.pop_back();
    countToKeep_ = count;
  }

 private:
  void MoveToFront(int index) {
    auto it = this->items_.begin() + index;
    std::rotate(this->items_.begin(), it, it + 1);
  }

  int countToKeep_;
};

}  // namespace kelm
