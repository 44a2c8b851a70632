#pragma once

// Makes the element class that a skin file's type code stands for.

class UIObject;

// A new element of the class for the type code, with its default values;
// none for a code without a class.
UIObject* CreateElement(int type);
