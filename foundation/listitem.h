#pragma once

// The one collection of the front end: a doubly linked list of untyped item
// pointers. The list never owns its items; owners free them before the list
// goes. Cursors everywhere are node pointers, walked through the public links.

struct ListItem {
    ListItem* next = nullptr;
    ListItem* prev = nullptr;
    void* item = nullptr;
};

class List {
public:
    ListItem* head = nullptr;
    ListItem* tail = nullptr;
    int count = 0;

    List() = default;
    ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool Add(void* item);
    bool Remove(void* item);
    bool Remove(int index);
    void Destroy();
    int Count() const { return count; }
    ListItem* GetListitem(int index) const;
    void* GetItem(int index) const;
    int GetItemIndex(void* item) const;
    bool InList(void* item) const;
    bool MoveItemUp(void* item);
    bool MoveItemDown(void* item);

private:
    ListItem* FindNode(void* item) const;
    void Unlink(ListItem* node);
};
