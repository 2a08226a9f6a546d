#pragma once
// The descriptor of a table class: its name, its parent, how to make an
// instance, and a prototype instance on which the class-level hooks run
// (DefineTableProps, DefineField, TablePropsCheck ...). Every table class
// declares itself with KELM_TABLE_CLASS(TTblX, Base) in its class body.
#include <memory>
#include <mutex>
#include <string>

namespace kelm {

class TpCustomTable;
struct TpTableProps;

class TpTableClass {
 public:
  using Factory = std::unique_ptr<TpCustomTable> (*)();

  // An abstract base (TpCustomTable, TpGlobalTable, ...) has no factory.
  TpTableClass(const char* name, const TpTableClass* parent, Factory factory);
  ~TpTableClass();
  TpTableClass(const TpTableClass&) = delete;
  TpTableClass& operator=(const TpTableClass&) = delete;

  const std::string& Name() const { return name_; }
  const TpTableClass* Parent() const { return parent_; }
  bool IsAbstract() const { return factory_ == nullptr; }
  // True for this class and every class derived from `other`.
  bool InheritsFrom(const TpTableClass& other) const;
  // Derived from TpCompanyTable: one table per company.
  bool IsCompanyTable() const;

  // A new, unbound instance (C++ construction only); the lifecycle binds it.
  std::unique_ptr<TpCustomTable> NewInstance() const;
  // The instance on which class-level hooks run; made on first use, never bound.
  TpCustomTable& Prototype() const;
  // The properties the class declares (DefineTableProps on the prototype),
  // made once: the spare properties of a class without register.
  const TpTableProps& DeclaredProps() const;

 private:
  std::string name_;
  const TpTableClass* parent_;
  Factory factory_;
  mutable std::once_flag prototypeOnce_, propsOnce_;
  mutable std::unique_ptr<TpCustomTable> prototype_;
  mutable std::unique_ptr<TpTableProps> props_;
};

}  // namespace kelm

// In the body of a table class: gives it its descriptor StaticClass() and the
// virtual ClassType(), and lets the descriptor construct it (constructors may
// stay protected so that instances are made only through the lifecycle).
#define KELM_TABLE_CLASS(Self, Base)                                                                  \
 public:                                                                                              \
  using inherited = Base;                                                                             \
  static const ::kelm::TpTableClass& StaticClass() {                                                  \
    static const ::kelm::TpTableClass descriptor(                                                     \
        #Self, &Base::StaticClass(),                                                                  \
        []() -> std::unique_ptr<::kelm::TpCustomTable> { return std::unique_ptr<::kelm::TpCustomTable>(new Self()); }); \
    return descriptor;                                                                                \
  }                                                                                                   \
  const ::kelm::TpTableClass& ClassType() const override { return StaticClass(); }                   \
  static Self& PublicTable(const ::kelm::CompanyContext* company = nullptr) {                         \
    return static_cast<Self&>(::kelm::TpCustomTable::PublicTableOf(StaticClass(), company));          \
  }                                                                                                   \
  static Self* PublicFind(std::string_view key, const ::kelm::CompanyContext* company = nullptr) {    \
    return static_cast<Self*>(::kelm::TpCustomTable::PublicFindOf(StaticClass(), key, company));      \
  }                                                                                                   \
                                                                                                      \
 private:

// The same for an abstract base class: no instance can be made of it.
#define KELM_ABSTRACT_TABLE_CLASS(Self, Base)                                                         \
 public:                                                                                              \
  using inherited = Base;                                                                             \
  static const ::kelm::TpTableClass& StaticClass() {                                                  \
    static const ::kelm::TpTableClass descriptor(#Self, &Base::StaticClass(), nullptr);               \
    return descriptor;                                                                                \
  }                                                                                                   \
  const ::kelm::TpTableClass& ClassType() const override { return StaticClass(); }                   \
                                                                                                      \
 private:
