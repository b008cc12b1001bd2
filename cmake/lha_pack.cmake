# lha packing many files at once: every member as its file alone gives it.
lha_add_test(lha_pack_test)
