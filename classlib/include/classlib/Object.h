// CObject is the root of the class library's class tree, and CRuntimeClass
// its run-time class record: the class name and the record of the base class.
// A class declares its record with DECLARE_DYNAMIC (in a public section) and
// defines it with IMPLEMENT_DYNAMIC; RUNTIME_CLASS names a class's record.
// A class without a record of its own answers with its base's.
#pragma once

#include <windows.h>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
};

#define RUNTIME_CLASS(class_name) (&class_name::runtimeClass)

#define DECLARE_DYNAMIC(class_name)                                          \
    static const CRuntimeClass runtimeClass;                                 \
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                       \
    const CRuntimeClass class_name::runtimeClass{#class_name, RUNTIME_CLASS(base_class_name)};

class CObject {
public:
    static const CRuntimeClass runtimeClass;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
