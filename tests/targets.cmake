bp_test(test_engine engine DEPS platform_engine)
