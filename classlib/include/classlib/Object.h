// CObject is the root of the class library's class tree, and CRuntimeClass
// its run-time class record: the class name, the record of the base class
// and, for classes that can be made from their record, a creation function.
// A class declares its record with DECLARE_DYNAMIC (in a public section) and
// defines it with IMPLEMENT_DYNAMIC; RUNTIME_CLASS names a class's record.
// A class without a record of its own answers with its base's.
#pragma once

#include <windows.h>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // nullptr: the class cannot be made from its record

    // A new object of the class, or nullptr when the record has no creation function.
    CObject* CreateObject() const;
    // True when this class is pBaseClass or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::runtimeClass)

#define DECLARE_DYNAMIC(class_name)                                          \
    static const CRuntimeClass runtimeClass;                                 \
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                       \
    const CRuntimeClass class_name::runtimeClass{#class_name, RUNTIME_CLASS(base_class_name), nullptr};

class CObject {
public:
    static const CRuntimeClass runtimeClass;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
