// The bucket counts of the hash tables.
#include <vek/slist>

// Defines a static table in ascending order, each entry about double the one before except the
// last, since doubling 3221225473 would overflow a 32-bit unsigned int.
_VEK_BEGIN_NAMESPACE

template <class _Dummy>
const unsigned int _Vek_prime<_Dummy>::_M_list[_Vek_prime<_Dummy>::_S_num_primes] = {
    53u,        97u,        193u,       389u,       769u,        1543u,       3079u,
    6151u,      12289u,     24593u,     49157u,     98317u,      196613u,     393241u,
    786433u,    1572869u,   3145739u,   6291469u,   12582917u,   25165843u,   50331653u,
    100663319u, 201326611u, 402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

template class _Vek_prime<bool>;

_VEK_END_NAMESPACE
