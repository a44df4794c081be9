#pragma once
// A binary min-heap in a growable array (element i has children 2i+1 and 2i+2).
// Elements that compare equal come out in heap order, not in insertion order.
// `Less(a, b)` is true when a must come out before b.

#include <cassert>
#include <cstddef>
#include <functional>
#include <vector>

template <class T, class Less = std::less<T>>
class HeapQueue {
public:
    explicit HeapQueue(Less less = Less()) : mLess(std::move(less)) {}

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    void Clear() { items.clear(); }

    void Push(T item) {
        items.push_back(std::move(item));
        SiftUp(items.size() - 1);
    }

    // The smallest element. The heap must not be empty.
    const T& Peek() const {
        assert(!items.empty() && "Peek on an empty HeapQueue");
        return items.front();
    }
    const T& First() const { return Peek(); }

    T Pop() {
        assert(!items.empty() && "Pop on an empty HeapQueue");
        T last = std::move(items.back());
        items.pop_back();
        if (items.empty()) return last;
        T root = std::move(items.front());
        items.front() = std::move(last);
        SiftDownToLeafThenUp(0);
        return root;
    }

    bool Contains(const T& item) const {
        for (const T& i : items)
            if (i == item) return true;
        return false;
    }

    // Removes the first element equal to `item`; false when there is none.
    bool Remove(const T& item) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!(items[i] == item)) continue;
            T last = std::move(items.back());
            items.pop_back();
            if (i < items.size()) {
                items[i] = std::move(last);
                SiftDownToLeafThenUp(i);
            }
            return true;
        }
        return false;
    }

    std::vector<T> items;

private:
    bool Greater(const T& a, const T& b) const { return mLess(b, a); }

    // Moves items[pos] up while its parent compares greater.
    void SiftUp(size_t pos) {
        T item = std::move(items[pos]);
        while (pos > 0) {
            const size_t parent = (pos - 1) / 2;
            if (!Greater(items[parent], item)) break;
            items[pos] = std::move(items[parent]);
            pos = parent;
        }
        items[pos] = std::move(item);
    }

    // Sinks the hole at `pos` to a leaf by moving the smaller child up each time (the right
    // one when it is not greater than the left), places the item there and lets it rise.
    void SiftDownToLeafThenUp(size_t pos) {
        const size_t end = items.size();
        T item = std::move(items[pos]);
        size_t child = 2 * pos + 1;
        while (child < end) {
            const size_t right = child + 1;
            if (right < end && !Greater(items[right], items[child])) child = right;
            items[pos] = std::move(items[child]);
            pos = child;
            child = 2 * pos + 1;
        }
        items[pos] = std::move(item);
        SiftUp(pos);
    }

    Less mLess;
};
