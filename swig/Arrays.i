// The array classes, with which the front end allocates and addresses plain arrays and out cells. An array is nothing
// but its elements: no count is stored and no index is checked.

%define %array_class(NAME, ELEMENT)
%{
using NAME = ELEMENT;
%}

// An enumeration that has an array class of its own is reached through that class.
%apply SWIGTYPE* { ELEMENT* }

struct NAME {
  %extend {
    NAME(int count) { return marshalling::NewArray<ELEMENT>(static_cast<uint32_t>(count)); }
    ~NAME() { std::free($self); }
    ELEMENT getitem(int index) { return $self[index]; }
    void setitem(int index, ELEMENT value) { $self[index] = value; }
    ELEMENT* cast() { return $self; }
    static NAME* frompointer(ELEMENT* elements) { return elements; }
  }
};
%enddef

%array_class(BYTE_Array, uint8_t)
%array_class(WORD_Array, uint16_t)
%array_class(DWORD_Array, uint32_t)
%array_class(teIN_PATTERN_Array, teIN_PATTERN)
%array_class(teLOGIC_ASSIGNS_Array, teLOGIC_ASSIGNS)
%array_class(teOUTPUT_STYLES_Array, teOUTPUT_STYLES)
%array_class(teOUT_PATTERN_Array, teOUT_PATTERN)
%array_class(tsSENSORRESULT_Array, tsSENSORRESULT)
