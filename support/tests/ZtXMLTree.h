// A compact picture of an element tree for table tests:
// name[attributes]{text}(child,child), the brackets left out without
// attributes and the parentheses without children.
#pragma once

#include <string>

#include "support/ZtXMLParser.h"

namespace zt_test {

inline std::wstring Describe(const CZtXMLElm& element)
{
    std::wstring picture = element.Name();
    if (!element.Attributes().empty())
        picture += L"[" + element.Attributes() + L"]";
    picture += L"{" + element.Text() + L"}";
    if (!IsPtrListEmpty(element.Children())) {
        std::wstring children;
        ForEachPtr<const CZtXMLElm>(element.Children(), [&](const CZtXMLElm* child) {
            children += (children.empty() ? L"" : L",") + Describe(*child);
        });
        picture += L"(" + children + L")";
    }
    return picture;
}

}  // namespace zt_test
